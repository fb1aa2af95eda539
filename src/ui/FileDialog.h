#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tv::ui {

class ScreenStack;

struct FileDialogRequest {
    bool save = false;
    std::string title;
    // Windows style: "Description (*.ext)|*.ext|Other (*.a;*.b)|*.a;*.b".
    std::string filter;
    std::string folder;    // where the dialog starts; the current folder when empty
    std::string fileName;  // suggested name (save)
};

// What the player chose: the full path and the bare file name, both empty when cancelled.
struct FileChoice {
    std::string path;
    std::string fileName;
    bool cancelled() const { return path.empty(); }
};

// Shows a file dialog and reports the choice once it closes. Screens use this
// interface so tests can answer in their place.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual void show(const FileDialogRequest& request, std::function<void(const FileChoice&)> done) = 0;
};

// The dialog drawn by the toolkit itself: a modal screen over the canvas.
class ToolkitFileDialogs : public FileDialogs {
public:
    explicit ToolkitFileDialogs(ScreenStack& stack) : stack_(stack) {}
    void show(const FileDialogRequest& request, std::function<void(const FileChoice&)> done) override;

private:
    ScreenStack& stack_;
};

// One filter of a Windows filter string: its description and its patterns.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;  // "*.qst"
};
std::vector<FileFilter> parseFileFilter(const std::string& filter);
// Whether a bare file name matches a pattern ("*" any run, "?" one character, no case).
bool matchesPattern(const std::string& name, const std::string& pattern);

}  // namespace tv::ui
