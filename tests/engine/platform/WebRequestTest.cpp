/*
 * Runs CurlWebClient against a small local server, local files and a closed port, and checks what
 * each finished request reports. Get returns straight away, so the tests poll with WaitFor and
 * read the response once the request is done. They also cover time-outs, destruction of the client
 * during a transfer, and requests made with no client set.
 */
#include "engine/platform/CurlWebClient.h"
#include "engine/platform/WebRequest.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using test::LocalHttpServer;

// Polls as the game's frames would, giving up after `limit`.
bool WaitFor(const WebRequest& request, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!request.isDone() && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more here because the request may finish just as the limit passes. False means it
    // is still running, and callers stop on that before reading the response.
    return request.isDone();
}

TEST(WebRequestTest, AGetBringsBackTheBodyAndTheServerSeesTheAddressOnce) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, 200, "thanks");
    CurlWebClient client;
    auto request =
        client.Get(server.address() + "/aff_lsr?offer_id=123456&aff_id=1234&adv_sub=", 5.0);
    // The wait is twice the request's own five seconds, so the client's time-out would come first.
    ASSERT_TRUE(WaitFor(*request, std::chrono::seconds(10)));
    const WebResponse response = request->response();
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.text, "thanks");
    // Comparing the whole list proves that one request arrived and that the empty last parameter
    // was kept.
    EXPECT_EQ(server.targets(),
              std::vector<std::string>{"/aff_lsr?offer_id=123456&aff_id=1234&adv_sub="});
}

TEST(WebRequestTest, FailuresSayWhyAndKeepWhatTheServerSaid) {
    LocalHttpServer notFound(LocalHttpServer::Mode::Answer, 404, "no such page");
    CurlWebClient client;
    auto missing = client.Get(notFound.address() + "/nothing", 5.0);
    // A port nobody listens on: the server above is the only one we know is free, so use one
    // that was free a moment ago.
    int closedPort = 0;
    {
        LocalHttpServer gone;
        closedPort = gone.port();
    }
    auto refused = client.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/", 5.0);
    ASSERT_TRUE(WaitFor(*missing, std::chrono::seconds(10)));
    ASSERT_TRUE(WaitFor(*refused, std::chrono::seconds(10)));

    EXPECT_FALSE(missing->response().ok);
    EXPECT_EQ(missing->response().status, 404);
    EXPECT_EQ(missing->response().error, "HTTP 404");
    EXPECT_EQ(missing->response().text, "no such page");
    EXPECT_FALSE(refused->response().ok);
    // No server answered, so there is no status to compare, and the wording of the error is left
    // open.
    EXPECT_FALSE(refused->response().error.empty());
}

TEST(WebRequestTest, ASilentServerTimesOutWithinTheTimeOut) {
    LocalHttpServer server(LocalHttpServer::Mode::Silent);
    CurlWebClient client;
    const auto start = Clock::now();
    auto request = client.Get(server.address() + "/slow", 0.3);
    EXPECT_FALSE(request->isDone());  // the frame never waits for the network
    ASSERT_TRUE(WaitFor(*request, std::chrono::seconds(5)));
    const auto took = Clock::now() - start;
    EXPECT_FALSE(request->response().ok);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(request->response().error.find("imed out"), std::string::npos)
        << request->response().error;
    // The limit is 300 ms; the lower bound allows 50 ms of timer slack, and the upper one leaves
    // room for a slow machine.
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::seconds(3));
}

TEST(WebRequestTest, FileAddressesReadAFileOrFail) {
    test::TempFolder folder;
    const std::string key = (folder.Path() / "zanbokey").string();
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the client reads it.
    std::ofstream(key) << "partner-key-42";
    CurlWebClient client;
    auto present = client.Get("file://" + key, 5.0);
    auto absent = client.Get("file://" + (folder.Path() / "none").string(), 5.0);
    ASSERT_TRUE(WaitFor(*present, std::chrono::seconds(5)));
    ASSERT_TRUE(WaitFor(*absent, std::chrono::seconds(5)));
    EXPECT_TRUE(present->response().ok) << present->response().error;
    EXPECT_EQ(present->response().text, "partner-key-42");
    EXPECT_FALSE(absent->response().ok);
}

TEST(WebRequestTest, DestroyingTheClientStopsATransferStillWaiting) {
    LocalHttpServer server(LocalHttpServer::Mode::Silent);
    std::shared_ptr<WebRequest> request;
    const auto start = Clock::now();
    {
        CurlWebClient client;
        request = client.Get(server.address() + "/hang", 60.0);
        // Gives the transfer time to start, so that the client is destroyed while it is waiting on
        // the server.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The request allows 60 seconds, so ending in under five shows that the destructor cut it
    // short.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    // The request outlives its client through the shared pointer and must end as a failure, or a
    // caller polling it would wait for ever.
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->response().ok);
}

TEST(WebRequestTest, WithoutAClientEveryRequestFailsAtOnce) {
    WebClient::SetCurrent(nullptr);
    auto request = WebClient::Current().Get("http://127.0.0.1:1/", 1.0);
    // There is no WaitFor here: the request has to be finished when Get returns.
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->response().ok);
    EXPECT_EQ(request->response().error, "no web client");
}

}  // namespace
}  // namespace engine
