#pragma once

#include <string>

#include "content/download/content_keys.h"
#include "platform/runtime/component.h"
#include "platform/runtime/task.h"

namespace glimmer::content {

enum class RuntimePlatform { Android, IPhonePlayer, WindowsEditor };

/// Finds this version's folder in the content store. Testers have a folder of their own, if the store holds one.
class CustomUrlEvaluator final : public Component {
public:
    static inline Ref<CustomUrlEvaluator> Instance;
    /// Empty until the first one is created.
    static inline std::string RemotePath;
    static constexpr std::string_view CatalogName = keys::CatalogName;

    /// False only while the first look for a tester's folder is under way.
    bool IsRemotePathAvailable = false;

    static void SetRemotePath(std::string path) { RemotePath = std::move(path); }
    void SetRemotePathAvailable() { IsRemotePathAvailable = true; }
    /// Call it when the tester mode has been switched.
    void RefreshRemotePath();

    static bool IsTestUser();
    static std::string UrlBase();
    /// Throws `std::out_of_range` for a platform that has no folder.
    static std::string GetUrl(bool isTestUser = IsTestUser(), RuntimePlatform platform = RuntimePlatform::Android);

    /// Makes the content client resolve its locations against `RemotePath`.
    static void SetInternalTransform();
    static std::string TransformInternalId(const std::string& internalId);

    void OnCreate() override;

private:
    Task<> UseProductionIfTestIsNotAvailable();
};

}  // namespace glimmer::content
