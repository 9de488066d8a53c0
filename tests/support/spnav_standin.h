// A stand-in for the spacenavd daemon: a UNIX socket in a fresh temporary directory, announced
// to libspnav through SPNAV_SOCKET, that takes one client and sends it events.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/host/window/spacenav.h"

// Listens on a fresh socket, takes one client and reads its 4-byte hello. Like a daemon of the
// first protocol it sends no answer, so the client gives up waiting for one after a moment and
// the events sent afterwards (eight native 32-bit ints each) are read as events.
struct StandInDaemon {
    std::string path;
    int listener = -1;
    int client = -1;
    std::thread worker;

    StandInDaemon() {
        char dir[] = "/tmp/spnavtestXXXXXX";
        path = std::string(mkdtemp(dir)) + "/spnav.sock";
        listener = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        path.copy(addr.sun_path, sizeof addr.sun_path - 1);
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(listen(listener, 1), 0);
        setenv("SPNAV_SOCKET", path.c_str(), 1);
        worker = std::thread([this] {
            client = accept(listener, nullptr, nullptr);
            char hello[4];
            std::size_t got = 0;
            while (got < sizeof hello) {
                ssize_t n = read(client, hello + got, sizeof hello - got);
                if (n <= 0) return;
                got += static_cast<std::size_t>(n);
            }
        });
    }
    // After the client is connected.
    void send(const std::vector<std::vector<int>>& events) {
        if (worker.joinable()) worker.join();
        for (const auto& e : events) {
            int packet[8] = {};
            std::copy(e.begin(), e.end(), packet);
            ASSERT_EQ(write(client, packet, sizeof packet), static_cast<ssize_t>(sizeof packet));
        }
    }
    ~StandInDaemon() {
        if (worker.joinable()) worker.join();
        host::spacenav_close();
        if (client >= 0) close(client);
        close(listener);
        unlink(path.c_str());
        rmdir(path.substr(0, path.rfind('/')).c_str());
    }
};

// Polls the client until `count` events were delivered or two seconds passed; the number
// delivered.
inline int spacenav_pump(void (*deliver)(const pc::SixAxisEvent&), int count) {
    int delivered = 0;
    for (int tries = 0; tries < 200 && delivered < count; ++tries) {
        pollfd p{host::spacenav_fd(), POLLIN, 0};
        poll(&p, 1, 10);
        delivered += host::spacenav_poll(deliver);
    }
    return delivered;
}
