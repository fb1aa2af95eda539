// An item template shown as the item screens show it: read, its picture checked.
#include "FuzzScratch.h"
#include "inventory/ItemShowing.h"
#include "start/DataFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tv::DataFolders folders = [] {
        tv::Settings settings;
        settings.dataFolder = tv::fuzz::Scratch();
        tv::SetDataFolders(settings);
        return settings.folders;
    }();
    tv::fuzz::WriteInput("tpl/7.tpl", data, size);
    tv::ShowItem(folders, 7);
    return 0;
}
