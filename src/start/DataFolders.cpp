/*
 * Sets every data folder path from the game folder and the media root. It also tells whether a
 * quest path is the game folder's main quest by comparing the files the paths lead to, not their
 * text.
 */
#include "start/DataFolders.h"

#include <filesystem>
#include <system_error>

#include "common/Paths.h"

namespace tv {

void SetDataFolders(Settings& s) {
    const std::string& game = s.dataFolder;
    DataFolders& f = s.folders;
    f.gameFolder = game;
    f.portraitFolder = game + "portraits/";
    f.dialogFolder = game + "dlg/";
    f.levelFolder = game + "lvl/";
    f.modelFolder = game + "3d/";
    f.shopFolder = game + "shops/";
    f.itemPictureFolder = game + "item/";
    f.templateFolder = game + "tpl/";
    f.scriptFolder = game + "scr/";
    f.cutFolder = game + "cut/";
    f.soundFolder = game + "snd/";
    std::string root = ToNativeSeparators(s.mediaRoot);
    // A root that does not start with '/' is taken inside the game folder: with game "/g/" and
    // root "media/" the video folder becomes "/g/media/video/", and "" gives "/g/video/".
    if (root.empty() || root.front() != '/') root = game + root;
    f.videoFolder = root + "video/";
}

bool IsMainQuestFile(const std::string& questPath, const std::string& dataFolder) {
    std::error_code ec;
    const std::string mainQuest = ResolvePath(JoinPath(dataFolder, "main.qst"));
    // With the error_code overload nothing is thrown, and any filesystem error, such as a missing
    // file, makes the result false.
    return std::filesystem::equivalent(ResolvePath(questPath), mainQuest, ec) && !ec;
}

}  // namespace tv
