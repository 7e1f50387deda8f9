#pragma once

#include <string>

#include "framework/core/CSBehaviour.h"
#include "platform/engine/scene/Physics2D.h"

namespace DIDadezazev {

// Writes an error line for each notification its object gets (creation, start, 2D collisions and
// trigger contacts), so a developer can follow one object's physics in the log.
class DebugMessage : public CSBehaviour,
                     public platform::engine::ICollisionListener2D,
                     public platform::engine::ITriggerListener2D {
public:
    void Log(const std::string& text);

    void Awake() override { Log("Awake"); }
    void Start() override { Log("Start"); }
    void OnCollisionEnter2D(platform::engine::Collision2D&) override { Log("OnCollisionEnter2D"); }
    void OnCollisionStay2D(platform::engine::Collision2D&) override { Log("OnCollisionStay2D"); }
    void OnCollisionExit2D(platform::engine::Collision2D&) override { Log("OnCollisionExit2D"); }
    void OnTriggerEnter2D(platform::engine::Collider2D&) override { Log("OnTriggerEnter2D"); }
    void OnTriggerStay2D(platform::engine::Collider2D&) override { Log("OnTriggerStay2D"); }
    void OnTriggerExit2D(platform::engine::Collider2D&) override { Log("OnTriggerExit2D"); }
};

}  // namespace DIDadezazev
