/* Preloaded into vde_switch and wirefilter by scripts/bench-link.sh. The two
 * pass every frame through a unix datagram socket whose default buffers
 * hold only a few frames: a burst of TCP segments overflows them and
 * frames are lost, which the benchmark would measure as retransmissions.
 * Each such socket gets 4 MiB each way (or LINKBENCH_DGRAM_BUFFER bytes). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/socket.h>

int socket(int domain, int type, int protocol)
{
    static int (*next)(int, int, int);
    if (!next)
        next = (int (*)(int, int, int))dlsym(RTLD_NEXT, "socket");
    int fd = next(domain, type, protocol);
    if (fd >= 0 && domain == AF_UNIX && (type & 0xf) == SOCK_DGRAM) {
        const char *text = getenv("LINKBENCH_DGRAM_BUFFER");
        int size = text ? atoi(text) : 0;
        if (size <= 0)
            size = 4 * 1024 * 1024;
        /* The forcing forms pass the system's maximum (as root). */
        if (setsockopt(fd, SOL_SOCKET, SO_SNDBUFFORCE, &size, sizeof size) != 0)
            setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        if (setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof size) != 0)
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }
    return fd;
}
