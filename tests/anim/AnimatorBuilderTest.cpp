// Building controllers in code: what a built machine holds, and the mistakes Build() reports.
#include <functional>
#include <stdexcept>
#include <string>

#include "AnimTestSupport.h"

using namespace animtest;

namespace {

// Uses a looping and a one-shot state, both kinds of track target, an event and both kinds of
// transition, then reads each back from the built controller.
TEST(AnimatorBuilderTest, TheHeaderExampleBuildsWhatItSays) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Idle").Loop(2.f).Position("Arm", {{0, {0, 0, 0}}, {1, {0, 1, 0}}, {2, {0, 0, 0}}})
                 .State("Die").Tag("Dead").Length(1.f).Active("Body", {{0.9f, false}}).Event(0.5f, "Boom")
                 .Transition("Idle", "Die").OnTrigger("Die")
                 .AnyState("Die").OnTrigger("Kill")
                 .Build();
    // clang-format on
    ASSERT_EQ(c->StateCount(), 2);
    // No state calls Default(), so the first one declared, at index 0, takes that role.
    EXPECT_EQ(c->DefaultState(), 0);
    const auto& idle = c->GetState(c->FindState("Idle"));
    const auto& die = c->GetState(c->FindState("Die"));
    // An unknown name gives -1, which is no valid index, so callers must check it before
    // GetState().
    EXPECT_EQ(c->FindState("Nope"), -1);
    EXPECT_TRUE(idle.loop);
    EXPECT_FLOAT_EQ(idle.length, 2.f);
    EXPECT_FALSE(die.loop);
    EXPECT_EQ(die.tag, "Dead");
    // This must be an ASSERT, because the next check reads element 0 and an empty list would make
    // that undefined.
    ASSERT_EQ(die.events.size(), 1u);
    EXPECT_EQ(die.events[0].name, "Boom");
    // The controller gathers the paths of all its states into one list: "Arm" comes from Idle and
    // "Body" from Die. The comparison also fixes their order.
    EXPECT_EQ(c->TargetPaths(), (std::vector<std::string>{"Arm", "Body"}));
    ASSERT_EQ(idle.transitions.size(), 1u);
    // A state holds indices into the controller's common transition list, not the transitions
    // themselves, hence the second lookup.
    EXPECT_EQ(c->Transitions()[static_cast<size_t>(idle.transitions[0])].trigger, "Die");
    // The AnyState transition is listed apart, which is why Idle above counts one transition and
    // not two.
    EXPECT_EQ(c->AnyStateTransitions().size(), 1u);
}

// In "Keys" the last key at 0.75 s outlasts the event at 0.5 s, so the later of the two sets the
// length.
TEST(AnimatorBuilderTest, LengthComesFromTheLastKeyOrEventWhenNotGiven) {
    // clang-format off
    auto c = AnimatorBuilder()
                 .State("Keys").Position("", {{0.f, {0, 0, 0}}, {0.75f, {1, 0, 0}}}).Event(0.5f, "e")
                 .State("Event").Event(1.25f, "e")
                 .State("Empty")
                 .State("Walk").Loop().Scale("", {{0.f, {1, 1, 1}}, {0.5f, {2, 2, 2}}})
                 .Build();
    // clang-format on
    EXPECT_FLOAT_EQ(c->GetState(0).length, 0.75f);
    // With no keys at all, the event at 1.25 s alone decides.
    EXPECT_FLOAT_EQ(c->GetState(1).length, 1.25f);
    // A state with neither keys nor events is legal and has length 0, as long as it does not loop.
    EXPECT_FLOAT_EQ(c->GetState(2).length, 0.f);
    // Loop() without an argument takes its length from the last key, here 0.5 s.
    EXPECT_FLOAT_EQ(c->GetState(3).length, 0.5f);
    EXPECT_TRUE(c->GetState(3).loop);
}

// The first controller must still have one state after "B" is added, so later builder calls may
// not reach into a controller already handed out.
TEST(AnimatorBuilderTest, ABuilderMayBuildAgainAndControllersAreShared) {
    AnimatorBuilder b;
    b.State("A").Loop(1.f);
    auto first = b.Build();
    b.State("B").Length(1.f);
    auto second = b.Build();
    EXPECT_EQ(first->StateCount(), 1);
    EXPECT_EQ(second->StateCount(), 2);
}

// Each mistake names what is wrong; Build() throws std::invalid_argument with all of them.
TEST(AnimatorBuilderTest, MistakesAreReportedByBuild) {
    // Each row breaks one rule on an otherwise usable builder, so the message can be tied to that
    // mistake.
    struct Case {
        const char* name;
        std::function<void(AnimatorBuilder&)> build;
        // Only a part of the message is compared, so the text around it may change without
        // touching the table.
        const char* expected;
    };
    const Case cases[] = {
        {"no states", [](AnimatorBuilder&) {}, "no states"},
        {"state twice", [](AnimatorBuilder& b) { b.State("A").State("A"); }, "\"A\" is declared twice"},
        {"nameless state", [](AnimatorBuilder& b) { b.State(""); }, "a state has no name"},
        {"unknown target state", [](AnimatorBuilder& b) { b.State("A").Transition("A", "B").OnTrigger("t"); },
         "no state is called \"B\""},
        {"unknown source state", [](AnimatorBuilder& b) { b.State("A").Transition("X", "A").OnTrigger("t"); },
         "no state is called \"X\""},
        {"transition without a condition",
         [](AnimatorBuilder& b) { b.State("A").State("B").Transition("A", "B"); },
         "neither OnTrigger() nor AtEnd()"},
        {"negative blend", [](AnimatorBuilder& b) { b.State("A").AnyState("A").OnTrigger("t").Blend(-1.f); },
         "Blend(-1 s)"},
        {"loop without length", [](AnimatorBuilder& b) { b.State("A").Loop(); }, "loops but has no length"},
        {"loop of zero", [](AnimatorBuilder& b) { b.State("A").Loop(0.f); }, "Loop(0 s) is not a length"},
        {"negative length", [](AnimatorBuilder& b) { b.State("A").Length(-2.f); }, "Length(-2 s)"},
        {"event past the end", [](AnimatorBuilder& b) { b.State("A").Length(1.f).Event(1.5f, "Boom"); },
         "event \"Boom\" at 1.5 s lies past the state's end at 1 s"},
        {"negative event", [](AnimatorBuilder& b) { b.State("A").Event(-1.f, "Boom"); }, "event times are 0"},
        {"nameless event", [](AnimatorBuilder& b) { b.State("A").Event(0.f, ""); },
         "an event without a name"},
        {"no keys", [](AnimatorBuilder& b) { b.State("A").Position("Arm", {}); },
         "Position(\"Arm\") has no keys"},
        {"negative key",
         [](AnimatorBuilder& b) {
             b.State("A").UiAlpha("", {{-0.5f, 1.f}});
         },
         "UiAlpha(\"\") has a key at -0.5 s"},
        {"key that is no number",
         [](AnimatorBuilder& b) {
             // The key's time of 0 is valid, so it is the NaN in the value that has to be caught.
             b.State("A").Scale("", {{0.f, {std::nanf(""), 1, 1}}});
         },
         "not a finite number"},
        {"state call first", [](AnimatorBuilder& b) { b.Tag("Dead").State("A"); },
         "Tag() comes before any State()"},
        {"state call after a transition",
         [](AnimatorBuilder& b) { b.State("A").AnyState("A").OnTrigger("t").Length(1.f); },
         "Length() follows a transition"},
        {"transition call after a state", [](AnimatorBuilder& b) { b.State("A").OnTrigger("t"); },
         "OnTrigger() belongs after a Transition()"},
        {"two defaults", [](AnimatorBuilder& b) { b.State("A").Default().State("B").Default(); },
         "both \"A\" and \"B\" say Default()"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh builder for each row keeps the mistakes of one case out of the next one's
        // message.
        AnimatorBuilder b;
        k.build(b);
        try {
            b.Build();
            // ADD_FAILURE() does not leave the function, so the remaining rows still run after a
            // miss.
            ADD_FAILURE() << "built without complaint";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(k.expected), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorBuilderTest, AllMistakesComeTogether) {
    AnimatorBuilder b;
    // The length and the target are both wrong, while AtEnd() supplies the condition, so no third
    // mistake joins them.
    b.State("A").Length(-1.f).Transition("A", "Nowhere").AtEnd();
    try {
        b.Build();
        FAIL() << "built without complaint";
    } catch (const std::invalid_argument& e) {
        std::string what = e.what();
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the prefix.
        EXPECT_EQ(what.rfind("Animator controller: ", 0), 0u) << what;
        // Finding both texts in one message shows that Build() does not stop at the first mistake.
        EXPECT_NE(what.find("Length(-1 s)"), std::string::npos) << what;
        EXPECT_NE(what.find("\"Nowhere\""), std::string::npos) << what;
    }
}

}  // namespace
