-- Document store: the documents copied into the document folder, their
-- attachments to buses, drivers, maintenance tickets and actions, and the
-- categories they are filed under.

-- Names are not unique: documents refer to a category by its ID.
CREATE TABLE DocumentCategory (
    ID @ID@,
    Name VARCHAR(100)
);

-- The stored file is the document folder's <ID>.<FileType>.
CREATE TABLE Documents (
    ID @ID@,
    Name VARCHAR(255),
    CategoryID BIGINT,
    FileName VARCHAR(255),
    FileType VARCHAR(10),
    FileLocation VARCHAR(255),
    EnteredDate @DATETIME@,
    EnteredBy VARCHAR(50)
);
CREATE INDEX IX_Documents_Category ON Documents (CategoryID);

-- MapType is 'Bus', 'Driver', 'SV Ticket' or 'SV Action'; MapID the record of that kind.
CREATE TABLE DocumentMap (
    ID @ID@,
    ImageID BIGINT NOT NULL,
    MapType VARCHAR(50) NOT NULL,
    MapID BIGINT NOT NULL,
    EnteredDate @DATETIME@,
    EnteredBy VARCHAR(50)
);
CREATE INDEX IX_DocumentMap_Image ON DocumentMap (ImageID);
CREATE INDEX IX_DocumentMap_Map ON DocumentMap (MapType, MapID);
