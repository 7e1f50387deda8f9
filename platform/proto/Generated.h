#pragma once

// Everything a generated message source needs.
#include "platform/proto/Codecs.h"
#include "platform/proto/Descriptor.h"
#include "platform/proto/FieldOps.h"
#include "platform/proto/Message.h"
#include "platform/proto/MessageParser.h"
#include "platform/proto/Reader.h"
#include "platform/proto/Registry.h"
#include "platform/proto/StorageJson.h"
#include "platform/proto/TextWriter.h"
#include "platform/proto/Writer.h"
