#pragma once

#include <map>
#include <string>

#include "engine/store/store.h"

// The page's save is one record: {"version":1,"values":{key: text or whole number}}.
// Decoding is all or nothing: false (values untouched) when the text is no such record.
std::string EncodePageRecord(const std::map<std::string, StoreValue>& values);
bool DecodePageRecord(const std::string& text, std::map<std::string, StoreValue>& values);
