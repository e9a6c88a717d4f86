#pragma once
// Registry-based policy: what Group Policy or device management writes under
// Software\Policies\Keldrami, for the computer and for the user.
#include <cstdint>
#include <string>
#include <vector>

enum class TPolicyScope { Computer, User };

// One registry value as read, before any check of its meaning.
struct TPolicyValue {
    enum class TKind { Number, Text, Other };
    std::string Name;
    // Number: a REG_DWORD; Text: a REG_SZ; Other: any other type, or data too long to read.
    TKind Kind = TKind::Other;
    std::uint32_t Number = 0;
    std::string Text;
};

inline constexpr char PolicyKeyPath[] = "Software\\Policies\\Keldrami";
// Subkeys of the policy key that list items: value name the item's name, data its caption.
inline constexpr char PolicyWebsitesKey[] = "Websites";
inline constexpr char PolicyApplicationsKey[] = "Applications";
// A key holding more values than this is read up to here.
inline constexpr std::size_t MaxPolicyValues = 4096;

class IPolicySource {
public:
    virtual ~IPolicySource() = default;
    // The values of the policy key (subKey empty) or of one of its subkeys in that scope; empty
    // when the key does not exist or cannot be read. At most MaxPolicyValues.
    virtual std::vector<TPolicyValue> Values(TPolicyScope scope, const std::string& subKey) = 0;
};
