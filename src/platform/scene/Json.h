#pragma once
// The JSON type of the engine. Ordered, so files keep keys in declaration order. Only .cpp files
// (and headers that must hold JSON by value) include this; other headers use JsonFwd.h.
#include <nlohmann/json.hpp>

#include "platform/scene/JsonFwd.h"
#include "platform/storage/JsonParse.h"  // ParseJson: how outside text becomes a bw::Json
