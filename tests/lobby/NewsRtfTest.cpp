/*
 * Tests ReadNewsRtf, which turns RTF news text into paragraphs of coloured, sized and possibly
 * bold runs, each paragraph with an alignment. It must give readable output even from broken or
 * deeply nested input.
 */
#include <gtest/gtest.h>

#include "lobby/NewsRtf.h"

namespace tv::lobby {
namespace {

TEST(NewsRtf, ReadsWhatANewsWriterUses) {
    const char* rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\fs32 Hearthlink News\\b0\\par\r\n"
        "\\pard\\cf2\\fs20 Caf\\'e9 opens \\u8364?5 \\{today\\}\\emdash\\par\r\n"
        "\\cf0 plain {\\b bold} \\unknownword42 end\\par\r\n}";
    // The second argument is the colour for text under \cf0; colour table entries count from 1
    // after the empty first entry, so \cf1 is red.
    auto paras = ReadNewsRtf(rtf, {9, 9, 9});
    ASSERT_EQ(paras.size(), 3u);
    // \qc centres its paragraph, and the next \pard sets the alignment back to left.
    EXPECT_EQ(paras[0].align, RichAlign::Centre);
    ASSERT_EQ(paras[0].runs.size(), 1u);
    // \fs counts half points: fs32 gives 16 points here and fs20 gives 10 below.
    EXPECT_EQ(paras[0].runs[0], (RichRun{"Hearthlink News", {255, 0, 0}, true, 16}));
    EXPECT_EQ(paras[1].align, RichAlign::Left);
    EXPECT_EQ(paras[1].plainText(), "Café opens €5 {today}—");
    EXPECT_EQ(paras[1].runs[0].colour, (Rgb{0, 255, 0}));
    EXPECT_EQ(paras[1].runs[0].points, 10);
    // Three runs: the bold group splits the line, and the unknown control word adds no run of its
    // own.
    ASSERT_EQ(paras[2].runs.size(), 3u);
    // The size of 10 points carries on from the \fs20 set in the paragraph before.
    EXPECT_EQ(paras[2].runs[0], (RichRun{"plain ", {9, 9, 9}, false, 10}));
    EXPECT_EQ(paras[2].runs[1], (RichRun{"bold", {9, 9, 9}, true, 10}));
    EXPECT_EQ(paras[2].runs[2].text, " end");  // the control word takes its blank
}

TEST(NewsRtf, BrokenInputGivesWhatCouldBeRead) {
    // Each broken input still gives at least one paragraph, and no run holds a character below
    // 0x20.
    for (const char* rtf : {"", "{", "}}}}", "\\", "\\'4", "{\\rtf1 text\\'zz\\u", "plain text\x01\x7f"}) {
        auto paras = ReadNewsRtf(rtf);
        ASSERT_FALSE(paras.empty()) << rtf;
        for (const auto& p : paras)
            for (const auto& r : p.runs)
                for (char c : r.text) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << rtf;
    }
    // Deep nesting neither crashes nor loses the text after it.
    std::string deep = std::string(10000, '{') + "deep" + std::string(10000, '}') + " after";
    // Ten thousand levels of braces are read, and the text inside them joins the text after them
    // in the last paragraph.
    EXPECT_EQ(ReadNewsRtf(deep).back().plainText(), "deep after");
}

}  // namespace
}  // namespace tv::lobby
