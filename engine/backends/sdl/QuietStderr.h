#pragma once
// While it lives, what the system's libraries print on their own to the terminal (ALSA's lines about a sound card
// it cannot find, a Wayland client's complaint while SDL looks for a desktop) goes nowhere: the game says what
// went wrong itself, in one line.
namespace engine {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace engine
