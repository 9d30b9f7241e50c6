#pragma once

#include <stdexcept>

namespace tavori {

// A chooser of the common dialog object was cancelled while CancelError was on.
class Cancelled : public std::runtime_error
{
public:
    Cancelled() : std::runtime_error("cancelled") {}
};

} // namespace tavori
