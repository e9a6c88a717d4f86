/*
 * Names an executable from its version texts, falling back to the file name without its extension.
 */
#include "settings/ProgramCaption.h"

#include "core/AsciiText.h"
#include "core/PathText.h"
#include "platform/ProgramShell.h"

std::string ProgramCaption(IProgramShell& shell, const std::string& file)
{
    if (const std::optional<TVersionTexts> texts = shell.VersionTexts(file)) {
        // The order sets the priority: with a blank FileDescription and ProductName " Foo ", the
        // caption is "Foo".
        for (const std::string* text : {&texts->FileDescription, &texts->ProductName, &texts->InternalName}) {
            std::string trimmed = TrimBlanks(*text);
            if (!trimmed.empty())
                return trimmed;
        }
    }
    return ExtractBaseName(file);
}
