#pragma once
// The names of the skin's pictures among the program's resources (resources/Keldrami.rc), and
// the side sizes at which each piece is cut for nine-slice drawing.

namespace SkinArt {

inline constexpr wchar_t ProgramIcon[] = L"MAINICON";
inline constexpr wchar_t Icon16[] = L"PNG_ICON16";
inline constexpr wchar_t Icon32[] = L"PNG_ICON32";

inline constexpr wchar_t Header[] = L"PNG_HEADER";
inline constexpr wchar_t Body[] = L"PNG_BODY";
inline constexpr wchar_t ListHeader[] = L"PNG_LIST_HEADER";
inline constexpr wchar_t Field[] = L"PNG_FIELD";

inline constexpr wchar_t Button[] = L"PNG_BUTTON";
inline constexpr wchar_t ButtonHover[] = L"PNG_BUTTON_HOVER";
inline constexpr wchar_t ButtonPressed[] = L"PNG_BUTTON_PRESSED";

inline constexpr wchar_t ComboArrow[] = L"PNG_COMBO_ARROW";
inline constexpr wchar_t ComboArrowHover[] = L"PNG_COMBO_ARROW_HOVER";
inline constexpr wchar_t ComboArrowPressed[] = L"PNG_COMBO_ARROW_PRESSED";

inline constexpr wchar_t IconButton[] = L"PNG_ICON_BUTTON";
inline constexpr wchar_t IconButtonHover[] = L"PNG_ICON_BUTTON_HOVER";
inline constexpr wchar_t IconButtonPressed[] = L"PNG_ICON_BUTTON_PRESSED";

inline constexpr wchar_t Check[] = L"PNG_CHECK";
inline constexpr wchar_t Uncheck[] = L"PNG_UNCHECK";
inline constexpr wchar_t Yes[] = L"PNG_YES";
inline constexpr wchar_t No[] = L"PNG_NO";

inline constexpr wchar_t GlyphAdd[] = L"PNG_GLYPH_ADD";
inline constexpr wchar_t GlyphDelete[] = L"PNG_GLYPH_DELETE";
inline constexpr wchar_t GlyphMinimize[] = L"PNG_GLYPH_MINIMIZE";
inline constexpr wchar_t GlyphView[] = L"PNG_GLYPH_VIEW";
inline constexpr wchar_t GlyphTools[] = L"PNG_GLYPH_TOOLS";

// The artwork's accent colour, #2EB8A8, as a Windows RGB value (red in the low byte).
inline constexpr unsigned long AccentColor = 0xA8B82E;

// Header rows between 12 and 36 are uniform, so any header height cuts it without a seam.
inline constexpr int HeaderSideWidth = 20, HeaderSideHeight = 12;
inline constexpr int ButtonSide = 10;
inline constexpr int ComboArrowSide = 6;
inline constexpr int FieldSide = 6;

}  // namespace SkinArt
