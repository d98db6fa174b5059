// Fx32Triangle: normal, inside test, projection and edges.
#include "RacingEngine/Physics/Shapes/Fx32Triangle.h"

#include "General/Debug/Assert.h"

// The winding order of the vertices decides which side of the plane n points to.
void Fx32Triangle::sGetTriangleNormal(const Fx32Triangle& t, VecFx32& n) {
    Vector3Fx a = t.mVertex[1] - t.mVertex[0];
    Vector3Fx b = t.mVertex[2] - t.mVertex[0];
    VEC_CrossProduct(&a, &b, &n);
}

// Every corner must be no farther from p than the shortest of the three edges. Example: in a
// triangle with edges 4096, 4096 and 3000, a point 3500 from any corner fails.
Boolean Fx32Triangle::isPointInTriangle(const Vector3Fx& p) const {
    fx32 a = mVertex[1].distance(mVertex[0]);
    fx32 b = mVertex[2].distance(mVertex[0]);
    fx32 c = mVertex[2].distance(mVertex[1]);
    for (const Vector3Fx& v : mVertex) {
        fx32 d = p.distance(v);
        if (d > a || d > b || d > c) return False;
    }
    return True;
}

Boolean Fx32Triangle::isPointInTriangle(Vector3Fx& p) const {
    return isPointInTriangle(static_cast<const Vector3Fx&>(p));
}

// n is unnormalised here, so the dot difference is divided by its norm to give a true signed
// distance. n is then normalised and p is moved back along it by that distance.
Vector3Fx Fx32Triangle::computeProjectionPointOnPlane(Vector3Fx& p, int32_t& distance) {
    Vector3Fx n;
    computeNormal(n);
    distance = gDivFx32(fxa::sub32(p.dotProduct(n), mVertex[1].dotProduct(n)), n.getNorm());
    n.normalize();
    return p - n * distance;
}

// The index must be in 0..2, which is asserted; the modulo then wraps edge 2 to vertex 0.
void Fx32Triangle::getEdgeVector(VecFx32& edge, int index) const {
    QZK_ASSERT_MSG(0 <= index && index < 3, "0<=index&&index<3");
    // Edge 2 closes the triangle: from V2 back to V0.
    Vector3Fx e = mVertex[(index + 1) % 3] - mVertex[index];
    edge = e;
}

void Fx32Triangle::getEdge(VecFx32& start, VecFx32& edge, int index) const {
    getEdgeVector(edge, index);
    start = mVertex[index];
}

void Fx32Triangle::setPoint(int index, const Vector3Fx& v) {
    QZK_ASSERT_MSG(0 <= index && index < 3, "0<=index&&index<3");
    mVertex[index] = v;
}
