#pragma once

// QVariants of the SDK's types to and from the protocol's Value, both ways. The SDK's backend seam carries
// arguments and payloads as QVariants of registered meta-types; this is the one place that knows how each
// of them travels.

#include "account_service.pb.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <google/protobuf/repeated_field.h>

namespace corvane::wire {

// Nested records and lists deeper than this are refused: a request can not make the decoder recurse
// without bound.
inline constexpr int kMaxDepth = 8;

// False, with the reason in `error` (naming the type, never the value), for a type the protocol does not
// carry.
bool Encode(const QVariant& value, corvane::account::v1::Value* out, QString* error);
// False for an unknown type name, a kind that does not fit the type, or nesting past kMaxDepth. An absent
// value decodes to an invalid QVariant (the receiver's default).
bool Decode(const corvane::account::v1::Value& value, QVariant* out, QString* error);

bool EncodeList(const QVariantList& values, google::protobuf::RepeatedPtrField<corvane::account::v1::Value>* out,
                QString* error);
bool DecodeList(const google::protobuf::RepeatedPtrField<corvane::account::v1::Value>& values, QVariantList* out,
                QString* error);

} // namespace corvane::wire
