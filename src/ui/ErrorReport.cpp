#include "ui/ErrorReport.h"

#include "common/DataError.h"

namespace tv::ui {

std::string DescribeError(const std::exception& error) {
    const auto* data = dynamic_cast<const DataError*>(&error);
    if (!data) return error.what();
    // The bare file name: the popup has room for little more than a line or two.
    const std::string& file = data->file();
    std::string text = file.substr(file.find_last_of("/\\") + 1);
    if (data->line() > 0) text += ", line " + std::to_string(data->line());
    return text + ": " + data->problem();
}

}  // namespace tv::ui
