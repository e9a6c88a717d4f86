/*
 * Creates the label through the form, centres its text vertically and hands it to the sheet,
 * returning it.
 */
#include "skin/SheetLabel_win.h"

#include "skin/BaseFRM.h"

TLabel& AddSheetLabel(TfrmBase& form, TTabSheet& sheet, const std::string& caption, int left, int top, int width,
                      int height)
{
    TLabel& label = form.AddLabel(caption, left, top, width, height);
    label.SetVerticalCenter(true);
    sheet.Adopt(label);
    return label;
}
