#pragma once
// A small world for physics tests: objects with volumes and a listener that writes every trigger hook it
// hears into a shared journal as "<listener> enter|stay|exit <other object>".
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using Journal = std::vector<std::string>;

class Listener : public engine::Component {
public:
    Listener(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void OnTriggerEnter(engine::Collider& other) override { Write("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Write("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Write("exit", other); }

private:
    void Write(const char* what, engine::Collider& other) {
        journal_.push_back(name_ + " " + what + " " + other.gameObject().Name());
    }
    Journal& journal_;
    std::string name_;
};

class PhysicsFixture {
public:
    engine::GameObject& Sphere(const std::string& name, engine::Vec3 position, float radius = 0.5f,
                               bool listen = true) {
        engine::GameObject& g = world.CreateObject(name);
        g.transform().SetPosition(position);
        g.AddComponent<engine::SphereCollider>(radius);
        if (listen) g.AddComponent<Listener>(journal, name);
        return g;
    }
    engine::GameObject& Box(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                            engine::Vec3 euler = {}, bool listen = true) {
        engine::GameObject& g = world.CreateObject(name);
        g.transform().SetPosition(position);
        g.transform().SetEulerAngles(euler);
        g.AddComponent<engine::BoxCollider>(size);
        if (listen) g.AddComponent<Listener>(journal, name);
        return g;
    }
    void Step() { world.Step(1.f / 30.f); }
    Journal Take() { return std::exchange(journal, {}); }
    engine::PhysicsWorld& physics() { return world.Get<engine::PhysicsWorld>(); }

    Journal journal;  // declared before the world, so that it outlives the exits the world sends as it goes
    engine::World world;
};

}  // namespace physics_test
