#include "prototype/path/LinkPath.h"

namespace DIDadezazev::Prototype {

void LinkPath::Awake() {
    PathPointList = transform().Children();
}

}  // namespace DIDadezazev::Prototype
