// Synchronous events: handlers are called in the order added, an object is
// held once, and the event deletes its handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "General/Base/Event.h"

namespace {

// Records each call in order; first also appends "!" to the shared argument, so the later handler
// shows whether it saw that change.
struct Owner {
    void first(std::string& s) { calls.push_back("first:" + s); s += "!"; }
    void second(std::string& s) { calls.push_back("second:" + s); }
    std::vector<std::string> calls;
};

// Counts its own destruction through the referenced int, so the test can see the event delete it.
struct Counted : IEventHandler<std::string> {
    explicit Counted(int& d) : deaths(d) {}
    ~Counted() override { ++deaths; }
    void operator()(std::string&) override {}
    int& deaths;
};

}  // namespace

TEST(EventTest, HandlersRunInOrderOnceEachAndAreDeleted) {
    Owner owner;
    int deaths = 0;
    {
        Event<std::string> event;
        auto* a = new EventDelegate<Owner, std::string>(&owner, &Owner::first);
        event.add(a);
        event.add(new EventDelegate<Owner, std::string>(&owner, &Owner::second));
        event.add(a);  // already held
        event.add(nullptr);
        event.add(new Counted(deaths));
        // Adding a a second time and adding null both leave the count at three.
        EXPECT_EQ(event.size(), 3u);
        std::string args = "x";
        event(args);
        EXPECT_EQ(owner.calls, (std::vector<std::string>{"first:x", "second:x!"}));
        EXPECT_EQ(args, "x!");
    }
    // Only Counted touches deaths, so 1 here shows the event deleted it when the event left scope.
    EXPECT_EQ(deaths, 1);
}
