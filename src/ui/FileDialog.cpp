/*
 * Parses Windows-style filter strings and matches file names against wildcard patterns, then uses
 * both in a modal screen that browses folders. The screen lists subfolders in brackets, then files
 * that match the chosen filter. Selecting a file copies its name into the name box, and opening a
 * folder enters it. accept turns the typed name into a path and either enters it as a folder or
 * finishes with it. finish unloads the screen and then calls the done callback once, with an empty
 * choice on cancel. ToolkitFileDialogs loads and shows a new such screen for each request.
 */
#include "ui/FileDialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "ui/DropDownList.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Painter.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/ScreenStack.h"
#include "ui/TextBox.h"
#include "ui/TextButton.h"

namespace tv::ui {

namespace fs = std::filesystem;

std::vector<FileFilter> parseFileFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= keeps the part after a trailing bar: "A|*.a" gives {"A", "*.a"}, and "A|*.a|" adds an
    // empty third part.
    while (start <= filter.size()) {
        std::size_t bar = filter.find('|', start);
        if (bar == std::string::npos) bar = filter.size();
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<FileFilter> out;
    // Parts are taken in pairs; an unpaired last part, such as that empty third one, is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter f{parts[i], {}};
        std::size_t s = 0;
        const std::string& pats = parts[i + 1];
        while (s <= pats.size()) {
            std::size_t semi = pats.find(';', s);
            if (semi == std::string::npos) semi = pats.size();
            std::string p = pats.substr(s, semi - s);
            // Empty patterns are skipped, so "*.a;;*.b" yields just "*.a" and "*.b".
            if (!p.empty()) f.patterns.push_back(p);
            s = semi + 1;
        }
        out.push_back(std::move(f));
    }
    // A string with no description/pattern pair, including an empty one, falls back to matching
    // every file.
    if (out.empty()) out.push_back({"All Files (*.*)", {"*"}});
    return out;
}

bool matchesPattern(const std::string& name, const std::string& pattern) {
    if (pattern == "*.*" || pattern == "*") return true;
    // Iterative wildcard match with backtracking on the last '*'.
    std::size_t n = 0, p = 0, star = std::string::npos, mark = 0;
    auto eq = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || eq(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

namespace {

class FileDialogScreen : public Screen {
public:
    FileDialogScreen(const FileDialogRequest& request, std::function<void(const FileChoice&)> done)
        : Screen("filedialog", {0, 0, kCanvasWidth, kCanvasHeight}),
          request_(request),
          done_(std::move(done)),
          filters_(parseFileFilter(request.filter)) {
        backColour = {0, 0, 0, 96};  // darkens the screens behind: the dialog is modal
        const int px = 120, py = 90;
        add<Panel>("panel", Rect{px, py, 400, 300});
        auto& title = add<Label>("title", Rect{px + 6, py + 3, 388, 16}, FontSpec{"Verdana", 8.25f, true});
        title.text = request.title.empty() ? (request.save ? "Save As" : "Open") : request.title;
        title.colour = colours::white;
        title.wordWrap = false;
        folderLabel_ = &add<Label>("folder", Rect{px + 8, py + 26, 384, 16}, FontSpec{});
        folderLabel_->wordWrap = false;
        list_ = &add<ListBox>("files", Rect{px + 8, py + 44, 384, 170}, FontSpec{});
        auto& nameLabel = add<Label>("nameLabel", Rect{px + 8, py + 222, 70, 16}, FontSpec{});
        nameLabel.text = "File name:";
        name_ = &add<TextBox>("name", Rect{px + 80, py + 219, 312, 20}, FontSpec{});
        name_->text = request.fileName;
        name_->maxLength = 255;
        // Slashes and backslashes cannot be typed into the name.
        name_->keyFilter = [](char32_t c) { return c != U'/' && c != U'\\'; };
        name_->onEnter = [this] { accept(); };
        auto& typeLabel = add<Label>("typeLabel", Rect{px + 8, py + 248, 70, 16}, FontSpec{});
        typeLabel.text = "Files of type:";
        typeLabel.wordWrap = false;
        types_ = &add<DropDownList>("types", Rect{px + 80, py + 245, 312, 20}, FontSpec{});
        for (const auto& f : filters_) types_->addItem(f.description);
        // Selecting before onSelect is set triggers no refresh; the one refresh runs below, after
        // folder_ is set.
        types_->select(0);
        types_->onSelect = [this] { refresh(); };
        auto& ok = add<TextButton>("ok", Rect{px + 232, py + 272, 76, 22}, request.save ? "Save" : "Open");
        ok.onClick = [this] { accept(); };
        auto& cancel = add<TextButton>("cancel", Rect{px + 316, py + 272, 76, 22}, "Cancel");
        cancel.onClick = [this] { finish({}); };
        list_->onSelect = [this] {
            int i = list_->selectedIndex();
            if (i >= 0 && list_->item(i).data == kFile) name_->text = list_->item(i).text;
        };
        list_->onDoubleClick = [this] { openSelected(); };

        std::error_code ec;
        // An empty or non-directory folder falls back to the current folder. Filesystem errors go
        // to ec instead of throwing.
        folder_ = request.folder.empty() ? fs::current_path(ec) : fs::path(request.folder);
        if (!fs::is_directory(folder_, ec)) folder_ = fs::current_path(ec);
        folder_ = fs::weakly_canonical(folder_, ec);
        refresh();
        // The dialog opens with the keyboard in the name box.
        focusControl(name_);
    }

    // Escape cancels like the Cancel button; any other key is left unhandled.
    bool onKeyDown(const InputEvent& e) override {
        if (e.key == keys::Escape) {
            finish({});
            return true;
        }
        return false;
    }

private:
    // These tags in each row's data tell folder rows from file rows.
    static constexpr long kFolder = 1;
    static constexpr long kFile = 2;

    void refresh() {
        list_->clear();
        folderLabel_->text = folder_.string();
        std::vector<std::string> dirs, files;
        std::error_code ec;
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
            std::string n = it->path().filename().string();
            // Names starting with a dot are skipped.
            if (n.empty() || n[0] == '.') continue;
            std::error_code e2;
            // Folders are listed whatever the filter; only files are filtered.
            if (it->is_directory(e2)) dirs.push_back(n);
            else if (matchesFilter(n)) files.push_back(n);
        }
        std::sort(dirs.begin(), dirs.end());
        std::sort(files.begin(), files.end());
        // "[..]" appears only when there is a parent and the folder is not the root.
        if (folder_.has_parent_path() && folder_ != folder_.root_path()) list_->addItem("[..]", kFolder);
        for (auto& d : dirs) list_->addItem("[" + d + "]", kFolder);
        for (auto& f : files) list_->addItem(f, kFile);
    }

    bool matchesFilter(const std::string& name) const {
        // With nothing chosen (-1), the first filter is used.
        int t = std::max(0, types_->selectedIndex());
        if (t >= static_cast<int>(filters_.size())) return true;
        for (const auto& p : filters_[static_cast<std::size_t>(t)].patterns)
            if (matchesPattern(name, p)) return true;
        return false;
    }

    void openSelected() {
        int i = list_->selectedIndex();
        if (i < 0) return;
        const auto& item = list_->item(i);
        if (item.data == kFile) {
            accept();
            return;
        }
        // Strips the brackets: "[maps]" becomes "maps".
        std::string n = item.text.substr(1, item.text.size() - 2);
        folder_ = n == ".." ? folder_.parent_path() : folder_ / n;
        refresh();
    }

    void accept() {
        std::string n = name_->text;
        // With an empty name, Enter or Open acts like a double-click on the selected row.
        if (n.empty()) return openSelected();
        if (request_.save && fs::path(n).extension().empty()) {
            // Add the filter's extension, as the common dialog does for a plain name.
            int t = std::max(0, types_->selectedIndex());
            if (t < static_cast<int>(filters_.size()) && !filters_[static_cast<std::size_t>(t)].patterns.empty()) {
                std::string p = filters_[static_cast<std::size_t>(t)].patterns.front();
                // Only a plain "*.ext" pattern adds an extension: "save1" with "*.qst" becomes
                // "save1.qst", while "*" or "*.q?t" adds nothing.
                if (p.rfind("*.", 0) == 0 && p.find_first_of("*?", 2) == std::string::npos) n += p.substr(1);
            }
        }
        fs::path full = folder_ / n;
        std::error_code ec;
        // A typed folder name enters that folder and clears the name instead of finishing.
        if (fs::is_directory(full, ec)) {
            folder_ = fs::weakly_canonical(full, ec);
            name_->text.clear();
            refresh();
            return;
        }
        if (!request_.save && !fs::is_regular_file(full, ec)) return;  // open needs an existing file
        finish({full.string(), full.filename().string()});
    }

    void finish(const FileChoice& choice) {
        // done_ is moved out and cleared first, so a second finish calls nothing. The callback
        // runs only after the screen has left the stack.
        auto done = std::move(done_);
        done_ = nullptr;
        if (stack()) stack()->unload(*this);
        if (done) done(choice);
    }

    FileDialogRequest request_;
    std::function<void(const FileChoice&)> done_;
    std::vector<FileFilter> filters_;
    fs::path folder_;
    Label* folderLabel_ = nullptr;
    ListBox* list_ = nullptr;
    TextBox* name_ = nullptr;
    DropDownList* types_ = nullptr;
};

}  // namespace

void ToolkitFileDialogs::show(const FileDialogRequest& request, std::function<void(const FileChoice&)> done) {
    // Each request gets a new screen, which the stack owns from then on.
    Screen& s = stack_.load(std::make_unique<FileDialogScreen>(request, std::move(done)));
    stack_.show(s);
}

}  // namespace tv::ui
