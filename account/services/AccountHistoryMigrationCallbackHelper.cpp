/*
 * Only construction and destruction are defined here; the two answer signals need no code of their
 * own.
 */
#include "services/AccountHistoryMigrationCallbackHelper.h"

AccountHistoryMigrationCallbackHelper::AccountHistoryMigrationCallbackHelper(QObject* parent) : QObject(parent) {}

AccountHistoryMigrationCallbackHelper::~AccountHistoryMigrationCallbackHelper() = default;
