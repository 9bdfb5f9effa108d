/* Preloaded into the demo signer by scripts/bench-link.sh. The demo
 * services listen on 127.0.0.1 only; in the benchmark's server namespace
 * the signer must be reached over the delayed link, so a bind to 127.0.0.1
 * becomes a bind to LINKBENCH_BIND_ADDRESS (an IPv4 address of that
 * namespace). Everything else about the server stays as built. */
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>

int bind(int fd, const struct sockaddr *address, socklen_t length)
{
    static int (*next)(int, const struct sockaddr *, socklen_t);
    if (!next)
        next = (int (*)(int, const struct sockaddr *, socklen_t))dlsym(RTLD_NEXT, "bind");
    const char *text = getenv("LINKBENCH_BIND_ADDRESS");
    if (text && address && address->sa_family == AF_INET && length >= sizeof(struct sockaddr_in)) {
        struct sockaddr_in moved;
        memcpy(&moved, address, sizeof moved);
        if (moved.sin_addr.s_addr == htonl(INADDR_LOOPBACK) && inet_pton(AF_INET, text, &moved.sin_addr) == 1)
            return next(fd, (const struct sockaddr *)&moved, sizeof moved);
    }
    return next(fd, address, length);
}
