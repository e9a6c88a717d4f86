/*
 * Parses an input mask of digit and literal positions and applies it to text through pure string
 * functions. Fitted lays any text over the positions, while Display and Value convert between
 * stored values and shown text. Type, Backspace, Delete and Paste each return the new shown text
 * with its caret. Editing goes through Fitted or Blanked, so results hold one character per
 * position, with literals in place and unfilled editable positions holding FBlank. The mask's
 * state is fixed at construction.
 */
#include "skin/EditMask.h"

#include <algorithm>

#include "core/AsciiText.h"
#include "core/Errors.h"

namespace {

constexpr char Module[] = "EditMask";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

TEditMask::TEditMask(const std::string& mask)
{
    // The mask reads positions;keep;blank. For example, "!99:00;1;_" gives five positions (the '!'
    // takes none), keeps literals and uses '_' as the blank.
    const size_t firstSeparator = mask.find(';');
    const std::string positions = mask.substr(0, firstSeparator);
    if (firstSeparator != std::string::npos) {
        const size_t secondSeparator = mask.find(';', firstSeparator + 1);
        const std::string keep = mask.substr(firstSeparator + 1, secondSeparator - firstSeparator - 1);
        // Only an exact "0" drops literals; an empty or other field keeps them.
        FKeepLiterals = keep != "0";
        // The blank is the single character after the second ';'; without one, FBlank keeps its
        // initial value.
        if (secondSeparator != std::string::npos && secondSeparator + 1 < mask.size())
            FBlank = mask[secondSeparator + 1];
    }
    for (size_t i = 0; i < positions.size(); ++i) {
        const char c = positions[i];
        if (c == '!') {
            FDropLeadingBlanks = true;
        } else if (c == '0') {
            FPositions.push_back({TKind::RequiredDigit, 0});
        } else if (c == '9') {
            FPositions.push_back({TKind::OptionalDigit, 0});
        } else if (c == '\\') {
            Require(i + 1 < positions.size(), Module, "escape at the end of the mask");
            FPositions.push_back({TKind::Literal, positions[++i]});
        } else {
            Require(std::string("#LlAaCc<>").find(c) == std::string::npos, Module, "mask character not supported");
            FPositions.push_back({TKind::Literal, c});
        }
    }
    // A digit as blank would make Value turn typed digits equal to it into spaces.
    Require(!IsDigit(FBlank), Module, "a digit cannot stand for a blank");
}

bool TEditMask::Editable(int position) const
{
    return position >= 0 && position < Length() && FPositions[static_cast<size_t>(position)].Kind != TKind::Literal;
}

bool TEditMask::Takes(int position, char c) const
{
    if (!Editable(position))
        return false;
    // A space is accepted only at an optional digit, where Fitted and Type store it as the blank.
    return IsDigit(c) || (c == ' ' && FPositions[static_cast<size_t>(position)].Kind == TKind::OptionalDigit);
}

int TEditMask::NextEditable(int position) const
{
    while (position < Length() && !Editable(position))
        ++position;
    // Returns Length when no editable position follows, which Takes and Blanked then refuse or
    // ignore.
    return std::min(position, Length());
}

std::string TEditMask::Blank() const
{
    return Fitted("");
}

std::string TEditMask::Fitted(const std::string& shown) const
{
    std::string fitted;
    for (int i = 0; i < Length(); ++i) {
        const TPosition& position = FPositions[static_cast<size_t>(i)];
        // Shorter text is padded with blanks and longer text cut. With "99:00", Fitted("1x:3")
        // gives "1_:3_": 'x' is refused and the missing last digit is blanked.
        const char c = i < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(i)] : FBlank;
        if (position.Kind == TKind::Literal)
            fitted += position.Literal;
        else
            fitted += Takes(i, c) && c != ' ' ? c : FBlank;
    }
    return fitted;
}

std::string TEditMask::Display(const std::string& value) const
{
    if (FKeepLiterals) {
        const size_t length = static_cast<size_t>(Length());
        // With "!99:00;1;_", the value "1:30" is right-aligned as " 1:30" and fits to "_1:30".
        // Without '!' it is laid from the left, so its ':' falls on a digit position.
        const std::string aligned = value.size() >= length ? value.substr(0, length)
                                    : FDropLeadingBlanks    ? std::string(length - value.size(), ' ') + value
                                                            : value;
        return Fitted(aligned);
    }
    // The value holds the editable positions only.
    const int editable = static_cast<int>(std::count_if(FPositions.begin(), FPositions.end(),
                                                        [](const TPosition& p) { return p.Kind != TKind::Literal; }));
    std::string digits = value.substr(0, static_cast<size_t>(editable));
    if (FDropLeadingBlanks)
        digits.insert(0, static_cast<size_t>(editable) - digits.size(), ' ');
    std::string shown;
    size_t next = 0;
    for (const TPosition& position : FPositions)
        shown += position.Kind == TKind::Literal ? position.Literal : next < digits.size() ? digits[next++] : FBlank;
    return Fitted(shown);
}

std::string TEditMask::Value(const std::string& shown) const
{
    const std::string fitted = Fitted(shown);
    std::string value;
    for (int i = 0; i < Length(); ++i) {
        if (!Editable(i) && !FKeepLiterals)
            continue;
        const char c = fitted[static_cast<size_t>(i)];
        // Editable blanks become spaces. With literals kept, "_1:30" reads as " 1:30" and, under
        // '!', as "1:30"; without them it is "130".
        value += Editable(i) && c == FBlank ? ' ' : c;
    }
    if (FDropLeadingBlanks) {
        const size_t first = value.find_first_not_of(' ');
        value.erase(0, first == std::string::npos ? value.size() : first);
    }
    return value;
}

std::string TEditMask::Blanked(const std::string& shown, int start, int end) const
{
    std::string blanked = Fitted(shown);
    for (int i = std::max(start, 0); i < std::min(end, Length()); ++i) {
        if (Editable(i))
            blanked[static_cast<size_t>(i)] = FBlank;
    }
    return blanked;
}

std::optional<TMaskedText> TEditMask::Type(const std::string& shown, int start, int end, char typed) const
{
    std::string text = Blanked(shown, start, end);
    // Typing the literal that stands at the caret steps over it.
    if (start >= 0 && start < Length() && !Editable(start) && FPositions[static_cast<size_t>(start)].Literal == typed)
        return TMaskedText{text, NextEditable(start + 1)};
    const int position = NextEditable(std::max(start, 0));
    // Also fails at Length. Nothing is returned then, so the selection is not blanked either.
    if (!Takes(position, typed))
        return std::nullopt;
    text[static_cast<size_t>(position)] = typed == ' ' ? FBlank : typed;
    return TMaskedText{text, NextEditable(position + 1)};
}

TMaskedText TEditMask::Backspace(const std::string& shown, int start, int end) const
{
    if (end > start)
        return {Blanked(shown, start, end), start};
    // The caret is clamped to the end, then the nearest editable position to its left is blanked
    // and the caret moves there. For example, caret 3 in "12:34" skips the ':' and blanks position
    // 1.
    int position = std::min(start, Length()) - 1;
    while (position >= 0 && !Editable(position))
        --position;
    if (position < 0)
        return {Fitted(shown), 0};
    return {Blanked(shown, position, position + 1), position};
}

TMaskedText TEditMask::Delete(const std::string& shown, int start, int end) const
{
    if (end > start)
        return {Blanked(shown, start, end), start};
    const int position = NextEditable(std::max(start, 0));
    // The caret stays at start. With no editable position left of the end, nothing is blanked.
    return {Blanked(shown, position, position + 1), start};
}

bool TEditMask::HoldsLiteral(const std::string& text) const
{
    return std::any_of(FPositions.begin(), FPositions.end(), [&](const TPosition& position) {
        return position.Kind == TKind::Literal && text.find(position.Literal) != std::string::npos;
    });
}

TMaskedText TEditMask::Paste(const std::string& shown, int start, int end, const std::string& pasted) const
{
    // A whole value ("01:30") goes in place as it reads, or not at all: typed in from the caret
    // its digits would land beside the ones already there.
    const std::string value = TrimBlanks(pasted);
    if (FKeepLiterals && HoldsLiteral(value)) {
        const std::string placed = Display(value);
        // The result must read back as the pasted value. With "99:00;1;_", "01:30" is placed, but
        // "1:3" shows as "1_:__", reads as "1 :  " and is refused.
        if (Value(placed) == value)
            return {placed, Length()};
        return {Fitted(shown), std::max(start, 0)};
    }
    TMaskedText result{Blanked(shown, start, end), std::max(start, 0)};
    // Each character is typed at the caret; refused ones are skipped, so "a7" at caret 0 puts '7'
    // at 0. The loop stops once the caret passes the last position.
    for (const char c : pasted) {
        if (result.Caret >= Length())
            break;
        if (const std::optional<TMaskedText> typed = Type(result.Text, result.Caret, result.Caret, c))
            result = *typed;
    }
    return result;
}
