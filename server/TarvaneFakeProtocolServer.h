#pragma once

#include "server/host/TarvaneFakeProtocolServer.h"
