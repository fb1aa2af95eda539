// The curl downloader against a small web host on a free loopback port.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/download/CurlDownloader.h"

namespace tv {
namespace {

// Reads a whole file as bytes into a string, to compare with the body the server sent.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class WebHostFixture : public ::testing::Test {
protected:
    // Each route serves one of the tests: a short text body, a 4096-byte body larger than the
    // limits the tests set, a redirect back to the text, and a redirect to a file address.
    void SetUp() override {
        server.Get("/msip.txt", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("\"127.0.0.1\"\r\n", "text/plain");
        });
        server.Get("/big.bin", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(4096, 'x'), "application/octet-stream");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/msip.txt"); });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("file:///etc/passwd");
        });
        // Binding before listening gives a free port that is known before any request; the listen
        // loop then runs on its own thread.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        // Each test gets its own download folder, which TearDown removes.
        auto made = MakeDownloadFolder();
        ASSERT_TRUE(made);
        folder = *made;
    }
    void TearDown() override {
        // The server must be stopped first: listen_after_bind only returns after stop, so joining
        // before it would never end.
        server.stop();
        if (thread.joinable()) thread.join();
        RemoveDownloadFolder(folder);
    }
    std::string at(const std::string& path) const { return "127.0.0.1:" + std::to_string(port) + path; }

    // Polls until nothing is pending (a bound, not a timing check).
    void finish(CurlDownloader& d) {
        // The 20-second limit only keeps a stuck download from hanging the test; the expectations
        // that follow then fail instead.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (d.pending() > 0 && std::chrono::steady_clock::now() < limit) {
            d.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string folder;
    // Filled by the callbacks given to run; some tests append the kind after a space.
    std::vector<std::string> arrived, failed;
};

TEST_F(WebHostFixture, FilesArriveInTheFolderWithTheirKind) {
    CurlDownloader d(folder);
    d.run([&](const std::string& f, std::int16_t k) { arrived.push_back(f + " " + std::to_string(k)); },
          [&](const std::string& a, std::int16_t k) { failed.push_back(a + " " + std::to_string(k)); });
    // Two of these arrive with the same body, the first directly and the second through the
    // redirect. The third finds no page and is reported failed with its address and kind 2.
    d.downloadfrom(at("/msip.txt"), 5);
    d.downloadfrom("http://" + at("/moved"), 3);  // a scheme given is kept; redirects are followed
    d.downloadfrom(at("/nothing-here.gif"), 2);
    EXPECT_EQ(d.pending(), 3u);
    finish(d);
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(failed, std::vector<std::string>{at("/nothing-here.gif") + " 2"});
    for (const auto& a : arrived) {
        // The reported path is everything before the last space, since the callback put the kind
        // after it.
        std::string file = a.substr(0, a.rfind(' '));
        EXPECT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(folder));
        EXPECT_EQ(ReadAll(file), "\"127.0.0.1\"\r\n");
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        // Downloaded files can be read and written by their owner only.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // A failed download leaves no file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
}

TEST_F(WebHostFixture, RefusesOversizedFilesOtherSchemesAndEmptyAddresses) {
    CurlDownloader::Limits limits;
    limits.maxBytes = 1000;
    CurlDownloader d(folder, limits);
    d.run([&](const std::string& f, std::int16_t) { arrived.push_back(f); },
          [&](const std::string& a, std::int16_t) { failed.push_back(a); });
    // Four refusals: 4096 bytes against a maximum of 1000, a redirect to the file scheme, the file
    // scheme asked for directly, and an empty address.
    d.downloadfrom(at("/big.bin"), 1);
    d.downloadfrom(at("/to-file"), 3);
    d.downloadfrom("file:///etc/passwd", 3);
    d.downloadfrom("", 3);
    finish(d);
    EXPECT_TRUE(arrived.empty());
    EXPECT_EQ(failed.size(), 4u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 0);
}

// The folder holds at most its limit, counting the files kept there; kinds may have
// tighter limits of their own.
TEST_F(WebHostFixture, BoundsTheFolderAndEachKind) {
    CurlDownloader::Limits limits;
    limits.maxFolderBytes = 6000;
    limits.maxBytesByKind[2] = 1000;
    CurlDownloader d(folder, limits);
    d.run([&](const std::string& f, std::int16_t) { arrived.push_back(f); },
          [&](const std::string& a, std::int16_t k) { failed.push_back(a + " " + std::to_string(k)); });
    // Kind 2 fails on its own limit of 1000 whichever of the two finishes first, while kind 3
    // fits, since 4096 is within the folder's 6000.
    d.downloadfrom(at("/big.bin"), 2);
    d.downloadfrom(at("/big.bin"), 3);
    finish(d);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(failed, std::vector<std::string>{at("/big.bin") + " 2"});

    // 4096 bytes kept: another 4096 would pass 6000.
    d.downloadfrom(at("/big.bin"), 3);
    finish(d);
    EXPECT_EQ(arrived.size(), 1u);
    EXPECT_EQ(failed.size(), 2u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

    // Once the kept file is deleted there is room again.
    std::filesystem::remove(arrived.front());
    // With the folder empty again, 0 + 4096 is within 6000, so the folder is measured by the files
    // in it rather than by a running total.
    d.downloadfrom(at("/big.bin"), 3);
    finish(d);
    EXPECT_EQ(arrived.size(), 2u);
}

TEST_F(WebHostFixture, DelStopsEverythingAndReportsNothing) {
    CurlDownloader d(folder);
    // Only the arrival callback is given here.
    d.run([&](const std::string& f, std::int16_t) { arrived.push_back(f); });
    d.downloadfrom(at("/msip.txt"), 5);
    // del drops the download already started: pending falls to zero and later polling reports
    // nothing for it.
    d.del();
    EXPECT_EQ(d.pending(), 0u);
    d.poll();
    EXPECT_TRUE(arrived.empty());
    // A callback may start the next download from inside the report.
    d.run([&](const std::string& f, std::int16_t k) {
        arrived.push_back(f);
        if (k == 5) d.downloadfrom(at("/msip.txt"), 3);
    });
    // Expecting two arrivals needs finish to keep polling for the download started inside the
    // callback, so that download must count as pending from the moment it starts.
    d.downloadfrom(at("/msip.txt"), 5);
    finish(d);
    EXPECT_EQ(arrived.size(), 2u);
}

TEST(DownloadNames, AddressesBecomeSafeFileNamesAndUrls) {
    struct Case {
        const char* address;
        const char* name;
        const char* url;
    } cases[] = {
        {"127.0.0.1:8080/banner.gif", "banner.gif", "http://127.0.0.1:8080/banner.gif"},
        {" host/a/news.rtf?x=1#top ", "news.rtf", "http://host/a/news.rtf?x=1#top"},
        {"https://host/../..", "download", "https://host/../.."},
        {"host/.hidden", "hidden", "http://host/.hidden"},
        {"host/we ird$name;.gif", "weirdname.gif", "http://host/we ird$name;.gif"},
        {"host", "download", "http://host"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DownloadFileName(c.address), c.name) << c.address;
        EXPECT_EQ(DownloadUrl(c.address), c.url) << c.address;
    }
}

}  // namespace
}  // namespace tv
