#pragma once
// A caption on a wizard page: a label whose text stands in the middle of its height, beside the
// field or over the list it names.
#include <string>

class TfrmBase;
class TLabel;
class TTabSheet;

TLabel& AddSheetLabel(TfrmBase& form, TTabSheet& sheet, const std::string& caption, int left, int top, int width,
                      int height);
