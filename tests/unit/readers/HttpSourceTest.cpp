// The HTTP byte source against a local server that honours Range requests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Env.h"
#include "readers/AudioResults.h"
#include "readers/ByteSource.h"
#include "readers/Mp3.h"
#include "readers/Ogg.h"
#include "support/RangeServer.h"

namespace qm {
namespace {

using test::RangeServer;

// Fixture folder, used both as the server's document root and for the direct local reads that
// remote results are compared against.
const std::string kFixtures = std::string(QUILLMARK_FIXTURES) + "/audio";

// One RangeServer serves every test in the suite, and SetUp empties its request log so that counts
// and Requests().back() refer only to the running test.
class HttpSource : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The overwrite flag 1 replaces any no_proxy already in the environment, and it is set before
    // the first request is made.
    setenv("no_proxy", "127.0.0.1", 1);  // never through a configured proxy
    // The server is created once for the suite; a port of 0 means it did not start, and SetUp
    // checks that before each test.
    server_ = new RangeServer(kFixtures);
  }
  static void TearDownTestSuite() { delete server_; }
  void SetUp() override {
    // An ASSERT in SetUp ends the test before its body runs, so no test talks to a server that is
    // not there.
    ASSERT_GT(server_->port(), 0) << "the test server did not start";
    server_->ClearRequests();
  }
  // Opens a byte source on the server's address with an empty user and password; limits default to
  // a value-initialised HttpLimits.
  static int Open(const std::string& path, std::unique_ptr<TExtractMachine>* machine,
                  const HttpLimits& limits = {}) {
    return OpenByteSource(server_->Url(path), "", "", machine, Env::Default(), limits);
  }
  static RangeServer* server_;
};
RangeServer* HttpSource::server_ = nullptr;

// The same file is read remotely and locally, and the results must match. The remote read costs
// exactly two requests: a first window of 40960 bytes (range ends are inclusive, hence 0-40959)
// and the last 128 bytes, e.g. for a size N the range N-128 to N-1.
TEST_F(HttpSource, Mp3CostsTwoRangedRequests) {
  TStreamDescription remote, local;
  TAudioTagRecord remoteTags, localTags;
  ASSERT_EQ(ReadMp3Info(server_->Url("/files/cbr_v1_v2.mp3"), "", "", 5, &remote, &remoteTags, Env::Default()), kAudioOk);
  ASSERT_EQ(ReadMp3Info(kFixtures + "/cbr_v1_v2.mp3", "", "", 5, &local, &localTags, Env::Default()), kAudioOk);
  EXPECT_EQ(remote.FileSize, local.FileSize);
  EXPECT_EQ(remote.Duration, local.Duration);
  EXPECT_EQ(remoteTags.Title, localTags.Title);
  EXPECT_EQ(remoteTags.Title, "Harbour Lights");
  const auto requests = server_->Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].range, "bytes=0-40959");
  EXPECT_EQ(requests[0].agent, kHttpAgentName);
  EXPECT_EQ(requests[1].range,
            "bytes=" + std::to_string(local.FileSize - 128) + "-" + std::to_string(local.FileSize - 1));
}

TEST_F(HttpSource, OggCostsTwoRangedRequests) {
  TStreamDescription d;
  TAudioTagRecord tags;
  ASSERT_EQ(ReadOggInfo(server_->Url("/files/comments.ogg"), "", "", 0, &d, &tags, Env::Default()), kAudioOk);
  EXPECT_EQ(tags.Title, "Salt Wind");
  EXPECT_EQ(d.Duration, 2);
  EXPECT_EQ(server_->Requests().size(), 2u);
}

// The file size comes from the Content-Range total, not from the window length. LoadWindow(1000,
// 128) must ask for 1000 to 1000+128-1 = 1127.
TEST_F(HttpSource, WindowRangeAndContentRangeTotal) {
  std::unique_ptr<TExtractMachine> machine;
  ASSERT_EQ(Open("/files/big_v2.mp3", &machine), kAudioOk);
  EXPECT_EQ(machine->WindowLength(), kFirstWindowSize);
  EXPECT_EQ(machine->FileSize(), 66306u);
  ASSERT_EQ(machine->LoadWindow(1000, 128), kAudioOk);
  EXPECT_EQ(machine->WindowStart(), 1000u);
  EXPECT_EQ(server_->Requests().back().range, "bytes=1000-1127");
}

// The path prefix makes the server misbehave. Open must return the matching code, still hand back
// a machine, and count no loaded window.
TEST_F(HttpSource, StatusAndBodyFaults) {
  const struct {
    std::string path;
    int result;
  } cases[] = {
      {"/whole/cbr_v1_v2.mp3", kAudioHttpStatus},     // 200: the range was ignored
      {"/forbidden/cbr_v1_v2.mp3", kAudioForbidden},  // 403
      {"/files/nothing.mp3", kAudioFileNotFound},     // 404
      {"/short/big_v2.mp3", kAudioShortRange},        // half the body
      {"/long/big_v2.mp3", kAudioShortRange},         // more than the window holds
  };
  for (const auto& c : cases) {
    std::unique_ptr<TExtractMachine> machine;
    EXPECT_EQ(Open(c.path, &machine), c.result) << c.path;
    // The machine is set even when Open fails, which lets LoadCount be read below.
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->LoadCount(), 0) << c.path;
  }
}

// With a one-second stall limit and a three-second overall limit, a server that stops sending ends
// in kAudioSendFailed rather than a hang.
TEST_F(HttpSource, AStalledServerEndsTheRequest) {
  HttpLimits limits;
  limits.stallSeconds = 1;
  limits.requestSeconds = 3;
  std::unique_ptr<TExtractMachine> machine;
  EXPECT_EQ(Open("/stall/big_v2.mp3", &machine, limits), kAudioSendFailed);
}

// The caller's user and password are used only when the address carries none; user information
// inside the address takes precedence.
TEST_F(HttpSource, CredentialsFromTheCallerFillAnAddressWithout) {
  std::unique_ptr<TExtractMachine> machine;
  const std::string url = server_->Url("/files/cbr_v1_v2.mp3");
  ASSERT_EQ(OpenByteSource(url, "user", "secret", &machine, Env::Default()), kAudioOk);
  EXPECT_EQ(server_->Requests().back().authorization, "Basic dXNlcjpzZWNyZXQ=");
  const std::string withOwn = "http://me:pw@127.0.0.1:" + std::to_string(server_->port()) + "/files/cbr_v1_v2.mp3";
  // Reusing the same unique_ptr replaces the machine from the first open.
  ASSERT_EQ(OpenByteSource(withOwn, "user", "secret", &machine, Env::Default()), kAudioOk);
  // This header is built from the address's own user part, not from the caller's arguments.
  EXPECT_EQ(server_->Requests().back().authorization, "Basic bWU6cHc=");
}

// A refused connection is reported with the same code as a stalled one.
TEST_F(HttpSource, NoServerListening) {
  std::unique_ptr<TExtractMachine> machine;
  EXPECT_EQ(OpenByteSource("http://127.0.0.1:9/a.mp3", "", "", &machine, Env::Default()), kAudioSendFailed);
}

}  // namespace
}  // namespace qm
