/*
 * Opens the player's stores under a folder lock and closes them in its destructor.
 */
#include "platform/storage/user_storage.h"

#include "platform/net/trust.h"
#include "platform/services/notification_center.h"
#include "platform/services/service_record.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"

namespace glimmer::inline platform {

// The lock is taken before the body runs, so a folder in use throws before any store is opened.
UserStorage::UserStorage(const Clock* clock) : lock(Paths::UserData()) {
    Preferences::Open(Paths::UserData(), clock);
    NotificationCenter::Open(Paths::UserData() / "notifications.json");
    ServiceRecord::Open(Paths::Logs() / "services.jsonl");
    CheckAppTrustStore();
}

UserStorage::~UserStorage() {
    // The lock is a member and is released after this body, so these last writes still happen
    // under it.
    Preferences::Close();
    Files::RetrySaves();
    ServiceRecord::Close();
}

}  // namespace glimmer::inline platform
