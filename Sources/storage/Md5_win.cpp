#include "storage/Md5.h"

#include <windows.h>

#include <bcrypt.h>

#include "core/Errors.h"
#include "platform/ScopedHandle_win.h"

namespace {

// CNG is loaded the first time a digest is needed (only a password sets or checks one): loading
// it at start costs every run the memory of its cryptography libraries.
class TCng {
    // First, so that it is loaded before the functions below are looked up in it.
    TScopedHandle<HMODULE, TModuleCloser> FModule{LoadLibraryExW(L"bcrypt.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)};

    template <class TFunction>
    TFunction Find(const char* name) const
    {
        if (!FModule)
            throw Exception("MD5 digest failed: bcrypt.dll cannot be loaded");
        const FARPROC function = GetProcAddress(FModule.Get(), name);
        if (!function)
            throw Exception(std::string("MD5 digest failed: bcrypt.dll has no ") + name);
        return reinterpret_cast<TFunction>(reinterpret_cast<void*>(function));
    }

public:
    using TOpen = decltype(&BCryptOpenAlgorithmProvider);
    using TClose = decltype(&BCryptCloseAlgorithmProvider);
    using TCreate = decltype(&BCryptCreateHash);
    using TAdd = decltype(&BCryptHashData);
    using TFinish = decltype(&BCryptFinishHash);
    using TDestroy = decltype(&BCryptDestroyHash);
    const TOpen OpenAlgorithmProvider = Find<TOpen>("BCryptOpenAlgorithmProvider");
    const TClose CloseAlgorithmProvider = Find<TClose>("BCryptCloseAlgorithmProvider");
    const TCreate CreateHash = Find<TCreate>("BCryptCreateHash");
    const TAdd HashData = Find<TAdd>("BCryptHashData");
    const TFinish FinishHash = Find<TFinish>("BCryptFinishHash");
    const TDestroy DestroyHash = Find<TDestroy>("BCryptDestroyHash");
};

const TCng& Cng()
{
    static const TCng cng;
    return cng;
}

struct TAlgorithm {
    BCRYPT_ALG_HANDLE handle = nullptr;
    ~TAlgorithm()
    {
        if (handle)
            Cng().CloseAlgorithmProvider(handle, 0);
    }
};

struct THash {
    BCRYPT_HASH_HANDLE handle = nullptr;
    ~THash()
    {
        if (handle)
            Cng().DestroyHash(handle);
    }
};

void Check(NTSTATUS status, const char* call)
{
    if (!BCRYPT_SUCCESS(status))
        throw Exception(std::string("MD5 digest failed: ") + call);
}

}  // namespace

std::string Md5Hex(const std::string& text)
{
    const TCng& cng = Cng();
    TAlgorithm algorithm;
    Check(cng.OpenAlgorithmProvider(&algorithm.handle, BCRYPT_MD5_ALGORITHM, nullptr, 0),
          "BCryptOpenAlgorithmProvider");
    THash hash;
    // Without a hash-object buffer CNG allocates its own.
    Check(cng.CreateHash(algorithm.handle, &hash.handle, nullptr, 0, nullptr, 0, 0), "BCryptCreateHash");
    // BCryptHashData takes no const pointer and a 32-bit length: feed it in slices.
    const auto* data = reinterpret_cast<const UCHAR*>(text.data());
    size_t remaining = text.size();
    while (remaining > 0) {
        const ULONG slice = remaining > 0x40000000 ? 0x40000000 : static_cast<ULONG>(remaining);
        Check(cng.HashData(hash.handle, const_cast<PUCHAR>(data), slice, 0), "BCryptHashData");
        data += slice;
        remaining -= slice;
    }
    UCHAR digest[16];
    Check(cng.FinishHash(hash.handle, digest, sizeof digest, 0), "BCryptFinishHash");
    static const char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(32);
    for (UCHAR byte : digest) {
        result += hex[byte >> 4];
        result += hex[byte & 0x0F];
    }
    return result;
}
