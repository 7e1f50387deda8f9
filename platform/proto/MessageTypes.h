#pragma once

// Everything a generated message header needs.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/proto/ByteString.h"
#include "platform/proto/Descriptor.h"
#include "platform/proto/Message.h"
#include "platform/proto/MessageParser.h"
#include "platform/proto/OrderedMap.h"
#include "platform/proto/Repeated.h"
