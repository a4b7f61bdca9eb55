/* delay_fs.c - a read-only view of a folder, served from user space, that waits DELAY
 * microseconds in every lookup, getattr and readdir: a file system whose calls are bound by their
 * latency, as a network or FUSE one is, for bench/compare.py's latency pass.
 *
 * usage: delay_fs SOURCE MOUNTPOINT DELAY_US [FUSE OPTIONS...]
 *   e.g. delay_fs /tmp/kesh-bench/TL /tmp/kesh-bench/latency/fuse 500 -o max_threads=256
 * The kernel keeps names and attributes for a second, as with most FUSE file systems, and asks
 * for no attributes with a listing (no readdirplus): a scan pays a readdir a folder and a lookup
 * an entry. Mount it afresh for every run, so that no run finds another's names cached; unmount
 * with fusermount3 -u MOUNTPOINT.
 *
 * build: gcc -O2 -o delay_fs delay_fs.c $(pkg-config --cflags --libs fuse3)
 */
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static int source_fd = -1;
static long delay_us;

static void wait_delay(void)
{
    struct timespec t = {delay_us / 1000000, (delay_us % 1000000) * 1000};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {}
}

/* "/a/b" as a path relative to the source folder; "." for the root. */
static const char *relative(const char *path)
{
    return path[1] ? path + 1 : ".";
}

static void *delay_init(struct fuse_conn_info *conn, struct fuse_config *cfg)
{
    conn->want &= ~FUSE_CAP_READDIRPLUS;
    cfg->entry_timeout = 1;
    cfg->attr_timeout = 1;
    cfg->negative_timeout = 1;
    cfg->use_ino = 1;
    return NULL;
}

static int delay_getattr(const char *path, struct stat *st, struct fuse_file_info *fi)
{
    (void)fi;
    wait_delay();
    return fstatat(source_fd, relative(path), st, AT_SYMLINK_NOFOLLOW) ? -errno : 0;
}

static int delay_readlink(const char *path, char *buf, size_t size)
{
    ssize_t n = readlinkat(source_fd, relative(path), buf, size - 1);
    if (n < 0) return -errno;
    buf[n] = 0;
    return 0;
}

static int delay_opendir(const char *path, struct fuse_file_info *fi)
{
    int fd = openat(source_fd, relative(path), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -errno;
    DIR *d = fdopendir(fd);
    if (!d) { int e = errno; close(fd); return -e; }
    fi->fh = (uint64_t)(uintptr_t)d;
    return 0;
}

static int delay_readdir(const char *path, void *buf, fuse_fill_dir_t fill, off_t offset,
                         struct fuse_file_info *fi, enum fuse_readdir_flags flags)
{
    (void)path; (void)offset; (void)flags;
    DIR *d = (DIR *)(uintptr_t)fi->fh;
    wait_delay();
    rewinddir(d);
    struct dirent *e;
    while ((e = readdir(d)) != NULL)
        if (fill(buf, e->d_name, NULL, 0, 0)) break;
    return 0;
}

static int delay_releasedir(const char *path, struct fuse_file_info *fi)
{
    (void)path;
    closedir((DIR *)(uintptr_t)fi->fh);
    return 0;
}

static int delay_open(const char *path, struct fuse_file_info *fi)
{
    if ((fi->flags & O_ACCMODE) != O_RDONLY) return -EROFS;
    int fd = openat(source_fd, relative(path), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -errno;
    fi->fh = (uint64_t)fd;
    return 0;
}

static int delay_read(const char *path, char *buf, size_t size, off_t offset,
                      struct fuse_file_info *fi)
{
    (void)path;
    ssize_t n = pread((int)fi->fh, buf, size, offset);
    return n < 0 ? -errno : (int)n;
}

static int delay_release(const char *path, struct fuse_file_info *fi)
{
    (void)path;
    close((int)fi->fh);
    return 0;
}

static const struct fuse_operations operations = {
    .init = delay_init,
    .getattr = delay_getattr,
    .readlink = delay_readlink,
    .opendir = delay_opendir,
    .readdir = delay_readdir,
    .releasedir = delay_releasedir,
    .open = delay_open,
    .read = delay_read,
    .release = delay_release,
};

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: %s SOURCE MOUNTPOINT DELAY_US [FUSE OPTIONS...]\n", argv[0]);
        return 2;
    }
    source_fd = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (source_fd < 0) { perror(argv[1]); return 1; }
    delay_us = strtol(argv[3], NULL, 10);
    /* fuse_main sees: program, mount point, its options (read-only, and the caller's). */
    char *args[argc + 2];
    int n = 0;
    args[n++] = argv[0];
    args[n++] = argv[2];
    args[n++] = "-o";
    args[n++] = "ro,default_permissions";
    for (int i = 4; i < argc; i++) args[n++] = argv[i];
    return fuse_main(n, args, &operations, NULL);
}
