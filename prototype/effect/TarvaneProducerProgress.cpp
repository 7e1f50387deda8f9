#include "prototype/effect/TarvaneProducerProgress.h"

#include "platform/engine/scene/GameObject.h"
#include "prototype/unit/Unit.h"

namespace DIDadezazev::Prototype {

using platform::engine::ImageType;

void TarvaneProducerProgress::Awake() {
    if (ProgressImage != nullptr && ProgressImage->Type == ImageType::Filled)
        ProgressImage->SetFillAmount(0.0f);
}

void TarvaneProducerProgress::Update(float) {
    Unit* unit = gameObject().GetComponent<Unit>();
    if (unit == nullptr || ProgressImage == nullptr) return;
    ProgressImage->SetFillAmount(1.0f - unit->CalculateProduceProgress());
}

}  // namespace DIDadezazev::Prototype
