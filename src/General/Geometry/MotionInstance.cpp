// Playing a shared motion: attaching by name or number, stepping time with
// animation and event reports, position and status queries, and drawing the
// path's line strip from its GL buffer.
#include "General/Geometry/MotionInstance.h"

#include "General/Geometry/Motion2DDataManager.h"
#include "General/Math/Constants.h"

MotionInstance::MotionInstance(IMotionEvent* listener) : mListener(listener) {}

// Gives the motion id back to the manager's del.
MotionInstance::~MotionInstance() { Motion2DDataManager::instance()->del(mMotionId); }

void MotionInstance::detach() {
    // Every view of the shared motion is cleared below, so render, getPosValue and the track
    // queries do nothing until the next successful attach.
    if (mMotionId != 0) Motion2DDataManager::instance()->del(mMotionId);
    mMotionId = 0;
    mPath = nullptr;
    mInfo = nullptr;
    mVertexBuffer = 0;
    mVertexCount = 0;
}

bool MotionInstance::attach(const char* name, int withRender) {
    Motion2DDataManager* manager = Motion2DDataManager::instance();
    // A null name gives id 0, and the attach then fails after detaching.
    const int id = name != nullptr ? manager->add(name) : 0;
    // The new reference is taken before the old one goes, so re-attaching
    // the same motion never unloads it in between.
    detach();
    mMotionId = id;
    if (id == 0) return false;
    Motion2DData* data = manager->motion(id);
    if (data == nullptr) {
        // detach hands back the reference that add just took.
        detach();
        return false;
    }
    // These point into the manager-held Motion2DData; this instance's reference keeps it loaded.
    mPath = &data->path;
    mInfo = &data->info;
    if (withRender != 0) {
        // The buffer is built once per motion and shared by every instance that attaches it with
        // render.
        data->createRenderData();
        mVertexBuffer = data->vertexBuffer;
        mVertexCount = data->vertexCount;
    }
    return true;
}

bool MotionInstance::init(const char* name, int withRender) { return attach(name, withRender); }

bool MotionInstance::init(int number, int withRender) {
    const char* name = Motion2DDataManager::instance()->getMotionNameByID(number);
    if (name == nullptr) return false;
    // The name lives in the manager's index map, which attaching does not change.
    if (!attach(name, withRender)) return false;
    mLastEvent = -1;
    mLastAnimId = -1;
    return true;
}

// Nothing advances while mPlayState is 0.
void MotionInstance::update(Fixed dt) {
    if (mPath == nullptr || mPlayState == 0) return;
    mTime += dt;
    const int anim = mPath->get_animID_value(mTime, nullptr);
    // Only changes are reported, and id 0 never is. The listener gets the id minus one: ids 1, 1,
    // 2 report 0 and then 1.
    if (anim != 0 && anim != mLastAnimId) {
        mLastAnimId = anim;
        if (mListener != nullptr) mListener->onAnimationChange(anim - 1);
    }
    const int event = mPath->get_event_value(mTime, nullptr);
    if (event != RealTimeCurveMovement::kNone && event != mLastEvent) {
        mLastEvent = event;
        // Each new event other than kNone is reported once, with 0 as its second argument.
        if (mListener != nullptr) mListener->onMotionEvent(event, 0);
    }
}

bool MotionInstance::getPosValue(Math3D::vec2& out) const {
    if (mPath == nullptr) return false;
    bool finished = false;
    out = mPath->get_pos_value(mTime, &finished, nullptr);
    // finished turns true once the time reaches the last time-table entry.
    return !finished;
}

void MotionInstance::setStatus(Fixed time, int playState, int value) {
    // Without a motion the total is 0, which forces the time to 0.
    const Fixed total = mPath != nullptr ? mPath->totalTime : REAL_ZERO;
    if (time > total) time = total;
    if (time < REAL_ZERO) time = REAL_ZERO;
    mTime = time;
    mPlayState = playState;
    mStatusValue = value;
}

void MotionInstance::getStatus(Fixed& time, int& playState, int& value) const {
    time = mTime;
    playState = mPlayState;
    value = mStatusValue;
}

bool MotionInstance::getTrackDataSize(int& count) const {
    if (mPath == nullptr) return false;
    count = static_cast<int>(mPath->points.size());
    return true;
}

bool MotionInstance::getTrackData(std::vector<Math3D::vec2>& points) const {
    if (mPath == nullptr) return false;
    points = mPath->points;
    return true;
}

MotionInfo* MotionInstance::getMotionInfo() {
    if (mInfo != nullptr) return mInfo;
    // The owned record is made once. mInfo keeps pointing at it until an attach replaces it, and
    // after a detach the same record is handed out again.
    if (!mOwnInfo) mOwnInfo = std::make_unique<MotionInfo>();
    mInfo = mOwnInfo.get();
    return mInfo;
}

void MotionInstance::render() const {
    if (mPath == nullptr || mVertexBuffer == 0) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // Two GL_FIXED coordinates per vertex, tightly packed from offset 0 of the bound buffer, the
    // layout createRenderData writes.
    glVertexPointer(2, GL_FIXED, 0, nullptr);
    glDrawArrays(GL_LINE_STRIP, 0, mVertexCount);
    glEnable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
}
