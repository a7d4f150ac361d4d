/*
 * Applies the naming options to CliOptions one at a time and checks the name template once parsing
 * is done. A refused value's message comes from NameOptionValues.
 */
#include "cli/name_options.h"

#include "cli/cli_options.h"
#include "engine/name_template.h"

namespace brisquel {

bool ApplyNameOption(CliOptions& options, NameOption option, const std::string& value)
{
    switch (option) {
    case NameOption::Name: options.naming.nameTemplate = value; return true;
    case NameOption::NoClobber: options.naming.existing = ExistingOutputs::Skip; return true;
    // Any other word returns false and leaves the earlier setting in place.
    case NameOption::Existing:
        if (value == "overwrite")
            options.naming.existing = ExistingOutputs::Overwrite;
        else if (value == "skip")
            options.naming.existing = ExistingOutputs::Skip;
        else if (value == "keep-both")
            options.naming.existing = ExistingOutputs::KeepBoth;
        else
            return false;
        return true;
    }
    return false;
}

std::string NameOptionValues(NameOption option)
{
    return option == NameOption::Existing ? "use overwrite, skip or keep-both" : "give a name template such as {base}{n:05}";
}

std::string CheckNameOptions(const CliOptions& options)
{
    // Given but empty is an error; not given is the default.
    if (!options.nameGiven)
        return {};
    // The template's own error gets the option's name in front, as in "--name: " followed by that
    // error.
    const std::string error = NameTemplateError(options.naming.nameTemplate);
    return error.empty() ? std::string() : "--name: " + error;
}

} // namespace brisquel
