// The set stands for each of its members: readable while any is, and not before; members
// closed since the last watch and numbers taken over by new descriptors are followed.
#include "process/wake_set.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

namespace brisquel {
namespace {

bool Readable(int fd)
{
    pollfd watched{fd, POLLIN, 0};
    return poll(&watched, 1, 0) > 0;
}

struct Pipe
{
    int ends[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe(ends), 0); }
    ~Pipe()
    {
        for (const int fd : ends)
            if (fd >= 0)
                close(fd);
    }
    int read() const { return ends[0]; }
    void write() const { EXPECT_EQ(::write(ends[1], "x", 1), 1); }
};

TEST(WakeSet, IsReadableOnceAnyMemberIs)
{
    WakeSet set;
    EXPECT_EQ(set.watch({}), -1);
    EXPECT_EQ(set.watch({-1, -1}), -1);
    Pipe first, second, third;
    EXPECT_EQ(set.watch({-1, first.read()}), first.read()) << "one member stands for itself";

    const int both = set.watch({first.read(), -1, second.read()});
    ASSERT_GE(both, 0);
    EXPECT_FALSE(Readable(both));
    second.write();
    EXPECT_TRUE(Readable(set.watch({first.read(), second.read()}))) << "the second member, not only the first";

    // A member closed and its number reused: the new descriptor is the one watched.
    const int number = second.read();
    close(second.ends[0]);
    second.ends[0] = -1;
    Pipe reused;
    EXPECT_EQ(reused.read(), number);
    EXPECT_FALSE(Readable(set.watch({first.read(), reused.read(), third.read()})));
    reused.write();
    EXPECT_TRUE(Readable(set.watch({first.read(), reused.read(), third.read()})));
}

} // namespace
} // namespace brisquel
