// carvela-backoffice: stands in for the carrier's servers on this machine.
#include "options.h"
#include "server.h"

#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <thread>

using carvela::backoffice::Options;
using carvela::backoffice::Server;

int main(int argc, char** argv) {
    auto parsed =
        carvela::backoffice::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    // Tested before the error, so --help followed by an unknown argument still prints the usage
    // with status 0.
    if (parsed.help) {
        std::cout << carvela::backoffice::usage_text();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "carvela-backoffice: " << parsed.error << "\n\n"
                  << carvela::backoffice::usage_text();
        return 2;
    }

    // SIGINT and SIGTERM are taken by one thread, which stops the server.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before the threads start: they inherit this mask, and sigwait needs the signals
    // blocked, or their default action could end the process.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        Server server(parsed.options);
        server.bind();
        std::thread waiter([&] {
            int received = 0;
            sigwait(&signals, &received);
            server.stop();
        });
        // The endl flushes, so a program reading through a pipe gets both lines before run is
        // entered.
        std::cout << "listening on " << server.local_url() << '\n'
                  << "control token " << server.control_token() << std::endl;
        bool served = server.run();
        if (!served) {
            std::cerr << "carvela-backoffice: the server stopped unexpectedly\n";
            // The waiter may still sit in sigwait. Sending it SIGTERM lets it finish, since
            // destroying a thread that was not joined would terminate the program.
            pthread_kill(waiter.native_handle(), SIGTERM);
            waiter.join();
            return 1;
        }
        waiter.join();
    } catch (const std::exception& e) {
        std::cerr << "carvela-backoffice: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
