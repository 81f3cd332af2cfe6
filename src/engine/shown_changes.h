#pragma once

#include <cstdint>

// A count of changes to what the screens show, so a front end can tell at a glance that it
// has nothing new to draw. A widget told to show something new adds one (a value it already
// shows adds nothing), and so does a node that comes, goes, shows or hides. A value written
// straight into a widget's field is not counted: a front end still looks now and then.
class ShownChanges {
public:
    static uint64_t Count() { return count_; }
    static void Note() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};
