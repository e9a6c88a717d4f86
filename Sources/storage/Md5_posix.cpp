/*
 * Hashes the text with OpenSSL's one-shot EVP_Digest and spells the 16 bytes as 32 upper-case hex
 * digits.
 */
#include "storage/Md5.h"

#include <openssl/evp.h>

#include "core/Errors.h"

std::string Md5Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16)
        throw Exception("MD5 digest failed");
    static const char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first: the byte 0x3A gives "3A".
        result += hex[digest[i] >> 4];
        result += hex[digest[i] & 0x0F];
    }
    return result;
}
