#include "storage/Md5.h"

#include <windows.h>

#include <bcrypt.h>

#include "core/Errors.h"

namespace {

struct TAlgorithm {
    BCRYPT_ALG_HANDLE handle = nullptr;
    ~TAlgorithm()
    {
        if (handle)
            BCryptCloseAlgorithmProvider(handle, 0);
    }
};

struct THash {
    BCRYPT_HASH_HANDLE handle = nullptr;
    ~THash()
    {
        if (handle)
            BCryptDestroyHash(handle);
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
    TAlgorithm algorithm;
    Check(BCryptOpenAlgorithmProvider(&algorithm.handle, BCRYPT_MD5_ALGORITHM, nullptr, 0), "BCryptOpenAlgorithmProvider");
    THash hash;
    // Without a hash-object buffer CNG allocates its own.
    Check(BCryptCreateHash(algorithm.handle, &hash.handle, nullptr, 0, nullptr, 0, 0), "BCryptCreateHash");
    // BCryptHashData takes no const pointer and a 32-bit length: feed it in slices.
    const auto* data = reinterpret_cast<const UCHAR*>(text.data());
    size_t remaining = text.size();
    while (remaining > 0) {
        const ULONG slice = remaining > 0x40000000 ? 0x40000000 : static_cast<ULONG>(remaining);
        Check(BCryptHashData(hash.handle, const_cast<PUCHAR>(data), slice, 0), "BCryptHashData");
        data += slice;
        remaining -= slice;
    }
    UCHAR digest[16];
    Check(BCryptFinishHash(hash.handle, digest, sizeof digest, 0), "BCryptFinishHash");
    static const char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(32);
    for (UCHAR byte : digest) {
        result += hex[byte >> 4];
        result += hex[byte & 0x0F];
    }
    return result;
}
