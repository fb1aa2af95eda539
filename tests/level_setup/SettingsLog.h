/*
 * Records, in call order, each render setting made through the engine interface as one text line:
 * the call's name, then its value. Initialise and SetFont are also passed on to FakeEngine3D, so
 * the engine still gets set up and keeps its font. The other setters are only noted and are not
 * passed on. Tests read `log` after the code under test has run.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/fake/FakeEngine3D.h"

namespace tv::test {

// The fake engine keeps no render settings; this one also notes each, with its value, in
// the order they were made.
class SettingsLoggingEngine : public FakeEngine3D {
public:
    // One entry per call, such as "SetShading 2"; a flag shows as 0 or 1.
    std::vector<std::string> log;

    void Initialise(bool hardware, bool fullScreen, int width, int height, int bitDepth) override {
        note("Initialise", hardware);
        // Forwarded after noting, so the fake engine is still initialised for the code that
        // follows.
        FakeEngine3D::Initialise(hardware, fullScreen, width, height, bitDepth);
    }
    // Only noted: FakeEngine3D's own version is not called.
    void SetMultitexturing(bool on) override { note("SetMultitexturing", on); }
    void ApplyBackculling1(bool on) override { note("ApplyBackculling1", on); }
    void ApplyBackculling2(bool on) override { note("ApplyBackculling2", on); }
    void ApplyHiddenOption1(bool on) override { note("ApplyHiddenOption1", on); }
    void ApplyHiddenOption2(bool on) override { note("ApplyHiddenOption2", on); }
    void SetShading(int mode) override { note("SetShading", mode); }
    void SetFilterA(int level) override { note("SetFilterA", level); }
    void SetFilterB(int level) override { note("SetFilterB", level); }
    void SetFont(const std::string& name, float size, bool bold, bool italic, bool underline) override {
        // The size is cut to an integer and each style word appears only when set, e.g. "SetFont
        // Arial 12 bold".
        log.push_back("SetFont " + name + " " + std::to_string(static_cast<int>(size)) + (bold ? " bold" : "") +
                      (italic ? " italic" : "") + (underline ? " underline" : ""));
        FakeEngine3D::SetFont(name, size, bold, italic, underline);
    }

private:
    // Takes an int, so true and false are logged as 1 and 0.
    void note(const char* call, int value) { log.push_back(std::string(call) + " " + std::to_string(value)); }
};

}  // namespace tv::test
