// A record of the save data: appends its bytes to a writer and takes them
// back from a reader.
#pragma once

class ProfileDataWriter;
class ProfileDataReader;

class ISerializable {
public:
    virtual ~ISerializable() = default;
    virtual void serialize(ProfileDataWriter& writer) = 0;
    // True when the record accepted its data.
    virtual bool deserialize(ProfileDataReader& reader) = 0;
};
