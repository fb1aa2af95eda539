// Video decoding and the media player, on a six-picture fixture video (12 a second,
// picture i a flat grey of level 40 i + 20) and a fake audio backend. The FFmpeg codec is
// linked in; the module the game loads is tested on its own.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>

#include "platform/video/FfmpegMediaPlayer.h"
#include "platform/video/FfmpegVideoCodec.h"
#include "platform/video/VideoDecoder.h"
#include "support/FakeAudioBackend.h"

namespace tv {
namespace {

const bool kLinkedCodec = (UseVideoCodecMaker(MakeFfmpegVideoCodec), true);

const std::string kVideo = std::string(TV_FIXTURES) + "/six_frames.avi";

// The fixture's grey levels are video levels (16 black, 235 white), shown as full range.
int shown(int level) { return (level - 16) * 255 / 219; }

int greyOf(const VideoFrame& f) { return f.bgra.at(static_cast<std::size_t>((f.height / 2 * f.width + f.width / 2) * 4)); }

TEST(VideoDecoder, DecodesEveryPictureInOrderWithItsTime) {
    VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.open(kVideo, error)) << error;
    EXPECT_EQ(d.width(), 32);
    EXPECT_EQ(d.height(), 24);
    EXPECT_DOUBLE_EQ(d.frameRate(), 12.0);
    VideoFrame f;
    double at = -1;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(d.next(f, at)) << i;
        EXPECT_NEAR(at, i / 12.0, 1e-6);
        EXPECT_EQ(f.bgra.size(), 32u * 24u * 4u);
        EXPECT_NEAR(greyOf(f), shown(40 * i + 20), 6) << i;
    }
    EXPECT_FALSE(d.next(f, at));
    EXPECT_FALSE(d.next(f, at));  // stays at its end
}

TEST(VideoDecoder, RefusesWhatIsNoVideo) {
    VideoDecoder d;
    std::string error;
    EXPECT_FALSE(d.open("/nonexistent/c.avi", error));
    EXPECT_NE(error.find("/nonexistent/c.avi"), std::string::npos);
    EXPECT_FALSE(d.open(std::string(TV_FIXTURES) + "/not_a_video.avi", error));
    EXPECT_FALSE(d.isOpen());
}

TEST(VideoCodecModule, TheBuiltModuleDecodesThroughItsEntryPoint) {
    void* module = dlopen((std::string(THORNVALE_GAME_DIR) + "/" + kVideoCodecModule).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto make = reinterpret_cast<VideoCodecMaker>(dlsym(module, kVideoCodecEntry));
    ASSERT_NE(make, nullptr);
    const std::unique_ptr<VideoCodec> codec(make());
    std::string error;
    ASSERT_TRUE(codec->open(kVideo, error)) << error;
    VideoFrame f;
    double at = -1;
    ASSERT_TRUE(codec->next(f, at));
    EXPECT_NEAR(greyOf(f), shown(20), 6);
}

TEST(VideoCodecModule, WithoutTheModuleAVideoFailsNamingIt) {
    UseVideoCodecMaker(nullptr);  // the module beside this test program, which has none
    VideoDecoder d;
    std::string error;
    EXPECT_FALSE(d.open(kVideo, error));
    EXPECT_NE(error.find(kVideoCodecModule), std::string::npos) << error;
    EXPECT_FALSE(d.isOpen());
    UseVideoCodecMaker(MakeFfmpegVideoCodec);
}

TEST(MediaPlayer, ShowsEachPictureAtItsTimeAndReportsTheEnd) {
    FakeAudioBackend audio;
    FfmpegMediaPlayerFactory factory(&audio);
    auto p = factory.create();
    p->open(kVideo);
    EXPECT_EQ(p->frame(), nullptr);
    p->play();
    ASSERT_TRUE(p->isPlaying()) << p->error();
    const std::uint32_t t0 = 0xFFFFFF00u;  // the tick count wraps while it plays
    p->update(t0);
    ASSERT_NE(p->frame(), nullptr);
    EXPECT_NEAR(greyOf(*p->frame()), shown(20), 6);
    std::uint64_t first = p->frame()->serial;
    p->update(t0 + 50);  // picture 1 is due at 83 ms
    EXPECT_EQ(p->frame()->serial, first);
    p->update(t0 + 90);
    EXPECT_NEAR(greyOf(*p->frame()), shown(60), 6);
    EXPECT_FALSE(p->ended());
    p->update(t0 + 450);  // a long stall skips to the picture now due
    EXPECT_NEAR(greyOf(*p->frame()), shown(220), 6);
    EXPECT_TRUE(p->isPlaying());
    p->update(t0 + 510);  // the last picture has had its time
    EXPECT_TRUE(p->ended());
    EXPECT_FALSE(p->isPlaying());
    ASSERT_NE(p->frame(), nullptr);  // the last picture stays
    EXPECT_TRUE(audio.music.empty());  // a video never touches the music stream
}

TEST(MediaPlayer, AMissingVideoIsAnErrorNotACrash) {
    FakeAudioBackend audio;
    FfmpegMediaPlayerFactory factory(&audio);
    auto p = factory.create();
    p->open("/nonexistent/video/c.avi");
    p->play();
    p->update(0);
    p->update(1000);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->ended());
    EXPECT_FALSE(p->error().empty());
    EXPECT_EQ(p->frame(), nullptr);
}

TEST(MediaPlayer, MusicGoesToTheMusicStreamAndOnlyItsOwnerStopsIt) {
    FakeAudioBackend audio;
    FfmpegMediaPlayerFactory factory(&audio);
    auto title = factory.create();
    title->setVolume(-600);
    title->open("/game/snd/rc.mp3");
    title->play();
    EXPECT_EQ(audio.music, "/game/snd/rc.mp3");
    EXPECT_FALSE(audio.musicLoops);
    EXPECT_TRUE(title->isPlaying());

    auto video = factory.create();
    video->open("/game/snd/E.MP3");
    video->play();
    EXPECT_EQ(audio.music, "/game/snd/E.MP3");
    EXPECT_FALSE(title->isPlaying());  // the stream was taken
    title->stop();
    EXPECT_TRUE(audio.musicPlaying);  // not the title's to stop any more
    video->stop();
    EXPECT_FALSE(audio.musicPlaying);

    title->play();
    audio.musicPlaying = false;  // the piece ran out
    EXPECT_FALSE(title->isPlaying());
    EXPECT_TRUE(title->ended());
}

}  // namespace
}  // namespace tv
