/*
 * Runs CurlHttpFetch against an in-process LoopbackHttpServer. Its routes return scripted answers
 * (with a length, chunked, until close, cut short, redirects, stalls), and it counts connections
 * and records request heads. Each test gets a fresh Folder holding out.bin with old contents, so
 * it can tell that a failed fetch left the file as it was and left no temporary file. Get returns
 * ok, status and error; Fetch returns only success, and an empty path discards the body. One
 * CurlHttpFetch serves many calls, and in one test it serves several threads at once.
 */
#include "platform/curl/curl_http_fetch.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "curl/loopback_http_server.h"

namespace norvane {
namespace {

using test::Answer;
using test::LoopbackHttpServer;
namespace fs = std::filesystem;

// A body with every byte value in it, zeros included.
std::string Body(size_t size, unsigned seed = 1) {
  std::string body(size, '\0');
  unsigned x = seed;
  // A fixed linear congruential sequence keeps the upper bits of each state. The same seed
  // therefore always gives the same body, so a file can be compared with a fresh call.
  for (char& c : body) c = char((x = x * 1103515245 + 12345) >> 16);
  return body;
}

std::string ReadFile(const fs::path& path) {
  // Binary mode keeps every byte, zeros and CR LF included, so comparisons with Body are exact.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A fresh folder holding the output file "out.bin" with old contents.
struct Folder {
  fs::path path;
  fs::path file;
  Folder() {
    // The folder is named after the running test, so tests never share one. Anything a previous
    // run left there is removed first.
    path = fs::path(testing::TempDir()) /
           ("norvane_curl_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(path);
    fs::create_directories(path);
    file = path / "out.bin";
    // Having old contents in place lets each test check that a failed fetch left the file
    // untouched.
    WriteFile(file, "old contents");
  }
  ~Folder() { fs::remove_all(path); }
  // Names in the folder: a temporary file left behind shows up here.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename().string());
    // The names are sorted, so comparing them with a fixed list does not depend on directory
    // order.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// This is the expected folder listing after any fetch; a temporary file left behind would add a
// name here.
const std::vector<std::string> kJustTheFile = {"out.bin"};

TEST(CurlHttpFetch, WholeBodiesReplaceTheFile) {
  LoopbackHttpServer server;
  const std::string big = Body(25000), piece = Body(10000, 2), pieces[] = {Body(3, 3), Body(12000, 4), Body(1, 5)};
  struct Case {
    const char* path;
    Answer answer;
    std::string body;
  } cases[] = {
      {"/length", test::WithLength(big), big},
      {"/exactly-one-piece", test::WithLength(piece), piece},  // 10 000 bytes, then the end
      {"/empty", test::WithLength(""), ""},
      {"/chunked", test::Chunked({pieces[0], pieces[1], pieces[2]}), pieces[0] + pieces[1] + pieces[2]},
      {"/until-close", test::UntilClose(big), big},
      {"/created", test::WithLength("new"), "new"},
  };
  CurlHttpFetch http;
  for (Case& c : cases) {
    SCOPED_TRACE(c.path);
    Folder folder;
    // Removing the file checks that a fetch also creates the file where none existed.
    if (c.path == std::string("/created")) fs::remove(folder.file);  // no file before
    server.Route(c.path, c.answer);
    const HttpFetchResult result = http.Get(server.Url(c.path), folder.file.string());
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(ReadFile(folder.file) == c.body) << ReadFile(folder.file).size() << " bytes";
    EXPECT_EQ(folder.Names(), kJustTheFile);
    // The written file must grant nothing to group or others.
    EXPECT_EQ(fs::status(folder.file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    // the same fetch through the port, and without a file: the body is dropped
    EXPECT_TRUE(http.Fetch(server.Url(c.path), folder.file.string()));
    // With an empty path the body is fetched and dropped, and success still depends on it arriving
    // whole.
    EXPECT_TRUE(http.Fetch(server.Url(c.path), ""));
  }
}

TEST(CurlHttpFetch, FailedFetchesLeaveTheOldFile) {
  LoopbackHttpServer server;
  const std::string body = Body(30000);
  struct Case {
    const char* path;
    Answer answer;
    long status;
    // This is text the error must contain. Any status other than 200 reads "answered N", and a
    // transport failure reads "failed". A redirect to ftp fails but keeps the 302 status, and a
    // 302 without Location ends as "answered 302". A reply that is not HTTP at all gives status 0.
    const char* errorHolds;
  } cases[] = {
      {"/missing", test::WithLength("<html>gone</html>", 404, "Not Found"), 404, "answered 404"},
      {"/error", test::WithLength("oops", 500, "Internal Server Error"), 500, "answered 500"},
      {"/cut", test::CutShort(body, 12345), 200, "failed"},
      {"/cut-at-once", test::CutShort(body, 0), 200, "failed"},
      {"/chunked-cut", test::ChunkedCut({Body(100), Body(20000)}), 200, "failed"},
      {"/to-ftp", test::Redirect("ftp://127.0.0.1/file"), 302, "failed"},
      {"/redirect-nowhere", {"HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n"}, 302, "answered 302"},
      {"/garbage", {"SSH-2.0-OpenSSH\r\n\r\n", Answer::Then::kClose}, 0, "failed"},
  };
  CurlHttpFetch http;
  for (Case& c : cases) {
    SCOPED_TRACE(c.path);
    Folder folder;
    server.Route(c.path, c.answer);
    const HttpFetchResult result = http.Get(server.Url(c.path), folder.file.string());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.error.find(c.errorHolds), std::string::npos) << result.error;
    // Every error names the address that was fetched.
    EXPECT_NE(result.error.find(server.Url(c.path)), std::string::npos) << result.error;
    EXPECT_EQ(ReadFile(folder.file), "old contents");
    EXPECT_EQ(folder.Names(), kJustTheFile);
    // without a file the result still tells that the body did not arrive whole
    EXPECT_FALSE(http.Fetch(server.Url(c.path), ""));
  }
}

TEST(CurlHttpFetch, OnlyHttpAndHttpsAddressesAreFetched) {
  LoopbackHttpServer server;
  server.Route("/x", test::WithLength("body"));
  const std::string port = std::to_string(server.Port());
  const char* refused[] = {"ftp://127.0.0.1:",
                           "file:///etc/passwd#",
                           "gopher://127.0.0.1:",
                           "dict://127.0.0.1:",
                           "127.0.0.1:",
                           "no address at all ",
                           ""};
  CurlHttpFetch http;
  Folder folder;
  for (const char* start : refused) {
    // An empty start stays an empty address rather than gaining the port and path.
    const std::string url = *start ? start + port + "/x" : "";
    SCOPED_TRACE(url);
    const HttpFetchResult result = http.Get(url, folder.file.string());
    EXPECT_FALSE(result.ok);
    // The error quotes the rejected address in double quotes.
    EXPECT_NE(result.error.find('"' + url + '"'), std::string::npos) << result.error;
  }
  // No connection was opened at all: each of these addresses is refused before anything is sent.
  EXPECT_EQ(server.Connections(), 0);
  EXPECT_EQ(ReadFile(folder.file), "old contents");
  EXPECT_EQ(folder.Names(), kJustTheFile);
  // the scheme in capitals is still http
  EXPECT_TRUE(http.Fetch("HTTP://127.0.0.1:" + port + "/x", folder.file.string()));
  EXPECT_EQ(ReadFile(folder.file), "body");
}

TEST(CurlHttpFetch, SendsTheAgentAndNoCacheAndGoesDirect) {
  LoopbackHttpServer server;
  server.Route("/where?x=1", test::WithLength("here"));
  // a proxy in the environment is not used (nothing listens on port 1)
  setenv("http_proxy", "http://127.0.0.1:1", 1);
  setenv("HTTP_PROXY", "http://127.0.0.1:1", 1);
  setenv("ALL_PROXY", "http://127.0.0.1:1", 1);
  CurlHttpFetch http;
  const bool fetched = http.Fetch(server.Url("/where?x=1"), "");
  // The variables are cleared before the assertion, so a failure cannot leave them set for later
  // tests.
  unsetenv("http_proxy");
  unsetenv("HTTP_PROXY");
  unsetenv("ALL_PROXY");
  ASSERT_TRUE(fetched);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& head = requests[0];
  // The request line carries the path and query exactly as given, over HTTP/1.1.
  EXPECT_EQ(head.substr(0, head.find("\r\n")), "GET /where?x=1 HTTP/1.1");
  EXPECT_NE(head.find("\r\nUser-Agent: NorvaneGPS\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\nPragma: no-cache"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\nCache-Control: no-cache"), std::string::npos) << head;
}

TEST(CurlHttpFetch, FollowsRedirects) {
  LoopbackHttpServer server;
  server.Route("/old", test::Redirect("/older", 301));
  server.Route("/older", test::Redirect(server.Url("/new"), 307));
  server.Route("/new", test::Chunked({"moved ", "here"}));
  server.Route("/loop", test::Redirect("/loop"));
  Folder folder;
  CurlHttpFetch http;
  const HttpFetchResult result = http.Get(server.Url("/old"), folder.file.string());
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(ReadFile(folder.file), "moved here");
  // A relative 301 leads to a 307 with an absolute address, which ends in a chunked body: three
  // requests in all.
  EXPECT_EQ(server.Requests().size(), 3u);
  // a redirect loop ends, and the file stays
  WriteFile(folder.file, "old contents");
  EXPECT_FALSE(http.Fetch(server.Url("/loop"), folder.file.string()));
  EXPECT_EQ(ReadFile(folder.file), "old contents");
  EXPECT_EQ(folder.Names(), kJustTheFile);
}

TEST(CurlHttpFetch, KeepsTheConnectionForTheNextFetch) {
  LoopbackHttpServer server;
  server.Route("/a", test::WithLength("first"));
  server.Route("/b", test::Chunked({"second"}));
  CurlHttpFetch http;
  EXPECT_TRUE(http.Fetch(server.Url("/a"), ""));
  EXPECT_TRUE(http.Fetch(server.Url("/b"), ""));
  EXPECT_TRUE(http.Fetch(server.Url("/a"), ""));
  EXPECT_EQ(server.Requests().size(), 3u);
  // Three requests over a single connection: it is reused across calls, even between an answer
  // with a length and a chunked one.
  EXPECT_EQ(server.Connections(), 1);
}

TEST(CurlHttpFetch, ThreadsFetchAtTheSameTime) {
  LoopbackHttpServer server;
  constexpr int kThreads = 4, kFetches = 6;
  for (int t = 0; t < kThreads; ++t) server.Route("/" + std::to_string(t), test::WithLength(Body(20000, t + 1)));
  Folder folder;
  CurlHttpFetch http;
  std::vector<std::thread> threads;
  std::vector<int> good(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    // Each thread writes its own file, sharing only the CurlHttpFetch and the server.
    threads.emplace_back([&, t] {
      const fs::path file = folder.path / ("t" + std::to_string(t));
      for (int i = 0; i < kFetches; ++i) {
        // A fetch counts only when it succeeds and the file holds exactly that thread's body.
        if (http.Fetch(server.Url("/" + std::to_string(t)), file.string()) && ReadFile(file) == Body(20000, t + 1))
          ++good[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(good, std::vector<int>(kThreads, kFetches));
  EXPECT_LE(server.Connections(), kThreads);  // connections are kept and handed on
}

TEST(CurlHttpFetch, AServerThatStallsFailsTheFetch) {
  LoopbackHttpServer server;
  server.Route("/stall", test::CutShort(Body(5000), 100, Answer::Then::kHold));
  Folder folder;
  server.Route("/silent", {"", Answer::Then::kHold});  // takes the request, never answers
  // The second limit, 200 ms, is the wait the error reports as 0.2 s. The stalled route sends 100
  // bytes and the silent one sends nothing, and then both hold the connection open.
  CurlHttpFetch http(CurlHttpLimits{std::chrono::seconds(5), std::chrono::milliseconds(200)});
  for (const char* path : {"/stall", "/silent"}) {
    SCOPED_TRACE(path);
    const HttpFetchResult result = http.Get(server.Url(path), folder.file.string());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("the server sent nothing for 0.2 s."), std::string::npos) << result.error;
    EXPECT_EQ(ReadFile(folder.file), "old contents");
    EXPECT_EQ(folder.Names(), kJustTheFile);
  }
}

TEST(CurlHttpFetch, FilesThatCannotBeWritten) {
  LoopbackHttpServer server;
  server.Route("/x", test::WithLength("body"));
  CurlHttpFetch http;
  Folder folder;
  // a folder that is not there: nothing is asked of the server
  const fs::path nowhere = folder.path / "missing" / "out.bin";
  // The missing folder is caught before connecting, as the zero connection count below shows.
  HttpFetchResult result = http.Get(server.Url("/x"), nowhere.string());
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find(nowhere.string()), std::string::npos) << result.error;
  EXPECT_EQ(server.Connections(), 0);
  // a folder where the file should be stays a folder
  const fs::path folderInTheWay = folder.path / "in-the-way";
  fs::create_directories(folderInTheWay / "inside");
  // Pointing the fetch at an existing folder fails with that path in the error and leaves the
  // folder's contents alone.
  result = http.Get(server.Url("/x"), folderInTheWay.string());
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find(folderInTheWay.string()), std::string::npos) << result.error;
  EXPECT_TRUE(fs::is_directory(folderInTheWay / "inside"));
  // Only the folder and the untouched out.bin remain, so no temporary file was left.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"in-the-way", "out.bin"}));
}

TEST(CurlHttpFetch, ALinkAtTheFileIsReplacedNotWrittenThrough) {
  LoopbackHttpServer server;
  server.Route("/x", test::WithLength("body"));
  Folder folder;
  const fs::path elsewhere = folder.path / "elsewhere";
  WriteFile(elsewhere, "not yours");
  fs::remove(folder.file);
  // out.bin is now a symbolic link to a file with other contents.
  fs::create_symlink(elsewhere, folder.file);
  CurlHttpFetch http;
  ASSERT_TRUE(http.Fetch(server.Url("/x"), folder.file.string()));
  // The link itself is replaced by a regular file, while its target keeps its own contents.
  EXPECT_FALSE(fs::is_symlink(folder.file));
  EXPECT_EQ(ReadFile(folder.file), "body");
  EXPECT_EQ(ReadFile(elsewhere), "not yours");
}

TEST(CurlHttpFetch, NobodyListening) {
  // a port that was just free
  int port;
  {
    LoopbackHttpServer server;
    // The server closes its port when it goes out of scope, leaving a port with no listener.
    port = server.Port();
  }
  Folder folder;
  CurlHttpFetch http;
  const HttpFetchResult result = http.Get("http://127.0.0.1:" + std::to_string(port) + "/x", folder.file.string());
  EXPECT_FALSE(result.ok);
  // With no connection there is no HTTP status, so status stays 0 and the error reads "failed".
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.error.find("failed"), std::string::npos) << result.error;
  EXPECT_EQ(ReadFile(folder.file), "old contents");
  EXPECT_EQ(folder.Names(), kJustTheFile);
}

}  // namespace
}  // namespace norvane
