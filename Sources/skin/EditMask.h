#pragma once
// The rules of a masked entry field written as an edit mask of the form "<positions>;<keep>;<blank>":
// '0' a required digit, '9' an optional digit (a blank may stand there), '!' leading blanks are
// dropped from the field's value, '\' makes the next character a literal, any other character is a
// literal that stays in its place. <keep> 1 keeps the literals in the value, 0 drops them; <blank>
// is the character shown in an empty position. "00:00;1;_" shows "__:__" when empty.
//
// The field always shows exactly one character per position: typing overwrites, deleting blanks.
#include <optional>
#include <string>
#include <vector>

// What the field shows and where its caret stands after an edit.
struct TMaskedText {
    std::string Text;
    int Caret = 0;
    bool operator==(const TMaskedText&) const = default;
};

class TEditMask {
public:
    // A mask with a position kind this field does not know is a programming error.
    explicit TEditMask(const std::string& mask);

    int Length() const { return static_cast<int>(FPositions.size()); }
    char BlankChar() const { return FBlank; }
    // The field with every position empty.
    std::string Blank() const;
    // The field showing a value, position by position; a shorter value stands right-aligned when
    // leading blanks are dropped, else left-aligned. Characters a position does not take are blanks.
    std::string Display(const std::string& value) const;
    // The value of a field: blanks as spaces, literals kept or dropped, leading blanks dropped.
    std::string Value(const std::string& shown) const;

    // Typing a character over the selection [start, end): nothing when no position ahead takes it.
    std::optional<TMaskedText> Type(const std::string& shown, int start, int end, char typed) const;
    // Backspace blanks the selection, or else the position before the caret.
    TMaskedText Backspace(const std::string& shown, int start, int end) const;
    // Delete blanks the selection, or else the position at the caret.
    TMaskedText Delete(const std::string& shown, int start, int end) const;
    // Pasting a value that holds the mask's literals ("01:30") shows it as the field's value, or
    // changes nothing when the mask cannot show it as it reads. Other text is typed in character by
    // character; those no position takes are left out.
    TMaskedText Paste(const std::string& shown, int start, int end, const std::string& pasted) const;

private:
    enum class TKind { Literal, RequiredDigit, OptionalDigit };
    struct TPosition {
        TKind Kind;
        char Literal;
    };

    bool Editable(int position) const;
    bool Takes(int position, char c) const;
    bool HoldsLiteral(const std::string& text) const;
    // The first editable position at or after position; Length() when there is none.
    int NextEditable(int position) const;
    std::string Blanked(const std::string& shown, int start, int end) const;
    std::string Fitted(const std::string& shown) const;

    std::vector<TPosition> FPositions;
    bool FKeepLiterals = true;
    bool FDropLeadingBlanks = false;
    char FBlank = '_';
};
