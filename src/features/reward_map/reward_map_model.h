#pragma once

#include "platform/text/date_time.h"

namespace glimmer::features {

struct RewardMapModel {
    /// UTC.
    DateTime expireTime = DateTime::UnixEpoch();
    /// Levels won in a row; the one being played is the next.
    int progress = 0;
    /// 0 until a first reward map has opened.
    int rewardIndex = 0;
};

template <class T>
class IDataProvider {
public:
    virtual ~IDataProvider() = default;
    virtual T Fetch() = 0;
    virtual void Save(const T& data) = 0;
};

/// Also takes over, and deletes, what older versions stored.
class RewardMapPrefDataProvider final : public IDataProvider<RewardMapModel> {
public:
    RewardMapModel Fetch() override;
    void Save(const RewardMapModel& model) override;
};

}  // namespace glimmer::features
