// Text entry in the input state: while a field types, the keys play nothing, and what they did stays silent
// until they are let go; the text and editing keys last one frame and travel with a recorded frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"

using engine::Input;
using engine::Key;

namespace {

TEST(TextInput, KeysPlayNothingWhileTypingNorAfterUntilReleased) {
    Input in;
    in.SetKey(Key::D, true);  // held from before: the robot was moving
    in.Advance(1.f);
    ASSERT_EQ(in.GetAxis("Horizontal"), 1.f);
    in.EndFrame();

    in.StartTextInput();
    in.SetKey(Key::M, true);
    in.SetKey(Key::Enter, true);
    in.AddTextKeyPress(Key::Enter);
    in.AddTypedText("m");
    in.Advance(1.f / 30.f);
    for (Key k : {Key::M, Key::Enter, Key::D}) {
        EXPECT_FALSE(in.GetKey(k));
        EXPECT_FALSE(in.GetKeyDown(k));
    }
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), 0.f);
    EXPECT_TRUE(in.AnyKeyDown());  // the player is there, though
    EXPECT_EQ(in.TypedText(), "m");
    EXPECT_EQ(in.TextKeyPresses(Key::Enter), 1);

    // The Enter that ends the typing does not reach what reads the keys after the field, in this frame or
    // while it is held; a key let go plays again at its next press.
    in.StopTextInput();
    EXPECT_FALSE(in.GetKeyDown(Key::Enter));
    EXPECT_EQ(in.TypedText(), "");
    EXPECT_EQ(in.TextKeyPresses(Key::Enter), 0);
    in.EndFrame();
    EXPECT_FALSE(in.GetKey(Key::Enter));
    EXPECT_FALSE(in.GetKey(Key::D));
    in.SetKey(Key::Enter, false);
    EXPECT_FALSE(in.GetKeyUp(Key::Enter));
    in.EndFrame();
    in.SetKey(Key::Enter, true);
    EXPECT_TRUE(in.GetKeyDown(Key::Enter));
    EXPECT_FALSE(in.GetKey(Key::D));  // still held since the typing
}

TEST(TextInput, TextAndEditingKeysLastAFrameAndOnlyWhileTyping) {
    Input in;
    in.AddTypedText("x");
    in.AddTextKeyPress(Key::Backspace);
    EXPECT_EQ(in.TypedText(), "");
    EXPECT_EQ(in.TextKeyPresses(Key::Backspace), 0);

    in.StartTextInput();
    in.AddTypedText("Zo");
    in.AddTypedText("\xC3\xAB");
    for (int i = 0; i < 3; ++i) in.AddTextKeyPress(Key::Backspace);  // a held key repeats
    in.AddTextKeyPress(Key::A);                                       // not an editing key
    EXPECT_EQ(in.TypedText(), "Zo\xC3\xAB");
    EXPECT_EQ(in.TextKeyPresses(Key::Backspace), 3);
    EXPECT_EQ(in.TextKeyPresses(Key::A), 0);
    in.EndFrame();
    EXPECT_EQ(in.TypedText(), "");
    EXPECT_EQ(in.TextKeyPresses(Key::Backspace), 0);
    EXPECT_TRUE(in.TextInputActive());
}

TEST(TextInput, ARecordedFrameKeepsWhatWasTyped) {
    Input in;
    in.StartTextInput();
    in.SetKey(Key::E, true);
    in.AddTypedText("\xC3\xA9t\xC3\xA9");
    in.AddTextKeyPress(Key::Backspace);
    in.AddTextKeyPress(Key::Enter);
    const std::vector<unsigned char> bytes = in.FedState();

    Input out;
    out.StartTextInput();  // the game's own state: the field that edits in the replay too
    ASSERT_TRUE(out.SetFedState(bytes.data(), bytes.size()));
    EXPECT_EQ(out.TypedText(), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(out.TextKeyPresses(Key::Backspace), 1);
    EXPECT_EQ(out.TextKeyPresses(Key::Enter), 1);
    EXPECT_TRUE(out.TextInputActive());
    EXPECT_EQ(out.FedState(), bytes);
    for (size_t keep : {bytes.size() - 1, bytes.size() - 4}) {
        Input other;
        EXPECT_FALSE(other.SetFedState(bytes.data(), keep)) << keep;
    }

    // A frame without typing reads as one recorded before there was text entry, and clears the text.
    Input plain;
    plain.SetKey(Key::E, true);
    const std::vector<unsigned char> none = plain.FedState();
    ASSERT_TRUE(out.SetFedState(none.data(), none.size()));
    EXPECT_EQ(out.TypedText(), "");
    EXPECT_EQ(out.TextKeyPresses(Key::Enter), 0);
    EXPECT_EQ(none.front(), 1);
}

}  // namespace
