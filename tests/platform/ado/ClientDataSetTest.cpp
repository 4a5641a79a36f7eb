/*
 * Tests how the client dataset loads, saves and refuses data packet files, and how
 * DataPacketFileHasData tells from a file's start whether it holds a packet. The shared packet has
 * four typed fields and two rows, the second with escaped characters and missing values, so
 * loading, field reading, moving between rows and a save-and-reload round trip can all be checked
 * against known values.
 */
#include "platform/ado/ClientDataSet.h"
#include "platform/ado/DataPacketLook.h"
#include "platform/ado/DatabaseError.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Gbk.h"
#include "tests/platform/rtl/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The second row leaves out Size and Rate, so they read as null, and its ResID carries escaped
// angle brackets and a CR LF that must come back decoded.
constexpr char packet[] = R"(<?xml version="1.0" standalone="yes"?>
<DATAPACKET Version="2.0">
<METADATA><FIELDS>
<FIELD attrname="ResID" fieldtype="string" WIDTH="38"/>
<FIELD attrname="Size" fieldtype="i4"/>
<FIELD attrname="Rate" fieldtype="r8"/>
<FIELD attrname="Done" fieldtype="boolean"/>
</FIELDS><PARAMS/></METADATA>
<ROWDATA>
<ROW ResID="{A}" Size="12" Rate="0.25" Done="TRUE"/>
<ROW ResID="&lt;B&gt;&#13;&#10;C" Done="FALSE"/>
</ROWDATA>
</DATAPACKET>)";

TEST(ClientDataSet, LoadsADataPacket) {
    TempFolder folder;
    rtl::WriteFileBytes(folder.Path() + "p.xml", packet);
    ado::TClientDataSet cds;
    // A dataset that has loaded nothing has null data.
    EXPECT_TRUE(cds.IsDataNull());
    cds.LoadFromFile(folder.Path() + "p.xml");
    EXPECT_FALSE(cds.IsDataNull());
    ASSERT_EQ(cds.RecordCount(), 2);
    // Field names are matched without regard to letter case.
    EXPECT_EQ(cds.FieldByName("resid").AsString(), "{A}");
    EXPECT_EQ(cds.FieldByName("Size").AsInteger(), 12);
    EXPECT_EQ(cds.FieldByName("Rate").AsFloat(), 0.25);
    EXPECT_TRUE(cds.FieldByName("Done").AsBoolean());
    cds.Next();
    EXPECT_EQ(cds.FieldByName("ResID").AsString(), "<B>\r\nC");
    EXPECT_TRUE(cds.FieldByName("Size").IsNull());
    EXPECT_FALSE(cds.FieldByName("Done").AsBoolean());
    cds.Next();
    // A Next past the last row sets Eof.
    EXPECT_TRUE(cds.Eof());

    // Saving and loading back must keep numbers, booleans and escaped text as they were.
    cds.SaveToFile(folder.Path() + "copy.xml");
    ado::TClientDataSet copy;
    copy.LoadFromFile(folder.Path() + "copy.xml");
    ASSERT_EQ(copy.RecordCount(), 2);
    EXPECT_TRUE(copy.FieldByName("Done").AsBoolean());
    EXPECT_EQ(copy.FieldByName("Rate").AsFloat(), 0.25);
    copy.Last();
    EXPECT_EQ(copy.FieldByName("ResID").AsString(), "<B>\r\nC");
}

TEST(ClientDataSet, AnEmptyFileIsNullDataAndAPacketWithoutRowsIsNot) {
    TempFolder folder;
    rtl::WriteFileBytes(folder.Path() + "p.xml", packet);
    rtl::WriteFileBytes(folder.Path() + "empty.xml", "");
    rtl::WriteFileBytes(
        folder.Path() + "norows.xml",
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/>"
        "</FIELDS></METADATA><ROWDATA/></DATAPACKET>");
    ado::TClientDataSet cds;
    cds.LoadFromFile(folder.Path() + "p.xml");
    // A later load replaces what an earlier one brought: the empty file leaves the dataset with
    // null data and closed, not still holding the first packet.
    cds.LoadFromFile(folder.Path() + "empty.xml");
    EXPECT_TRUE(cds.IsDataNull());
    EXPECT_FALSE(cds.Active());
    cds.LoadFromFile(folder.Path() + "norows.xml");
    EXPECT_FALSE(cds.IsDataNull());
    // A packet with fields but no rows counts as data, only empty.
    EXPECT_TRUE(cds.IsEmpty());
}

TEST(ClientDataSet, FilesThatAreNoPacketRaise) {
    TempFolder folder;
    // Among these, the entity case must be refused rather than expanded from the file it names.
    const struct {
        const char* name;
        const char* content;
    } cases[] = {
        {"text", "ResID=1"},
        {"blank", "  \n"},
        {"other document", "<xml><rs:data xmlns:rs=\"urn:a\"/></xml>"},
        {"no fields", "<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>"},
        {"truncated", "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"},
        {"entity",
         "<!DOCTYPE DATAPACKET [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><DATAPACKET>&e;</DATAPACKET>"},
    };
    // Each case gets a fresh dataset, so a failed load is seen to leave its data null.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rtl::WriteFileBytes(folder.Path() + "bad.xml", c.content);
        ado::TClientDataSet cds;
        EXPECT_THROW(cds.LoadFromFile(folder.Path() + "bad.xml"), ado::EDatabaseError);
        EXPECT_TRUE(cds.IsDataNull());
    }
    ado::TClientDataSet cds;
    EXPECT_THROW(cds.LoadFromFile(folder.Path() + "missing.xml"), ado::EDatabaseError);
    // After a failed load there is nothing to open, so Open raises too.
    EXPECT_THROW(cds.Open(), ado::EDatabaseError);
}

// Whether a file holds data is told by the packet's start: its rows are never read.
TEST(ClientDataSet, WhetherAFileHoldsDataIsToldByItsStart) {
    TempFolder folder;
    std::string rows;
    // 100000 rows make a long file; the case cut off after them holds data only if the check stops
    // before reading the rows.
    for (int i = 0; i < 100000; ++i)
        rows += "<ROW SQLText=\"select " + std::to_string(i) + "\"/>";
    const std::string fields = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"SQLText\" "
                               "fieldtype=\"string\"/></FIELDS></METADATA><ROWDATA>";
    // The cases with data include one cut off inside a row and one whose field name is GBK bytes
    // with no encoding declared.
    const struct {
        const char* name;
        std::string content;
        bool data;
    } cases[] = {
        {"a packet", packet, true},
        {"an empty file", "", false},
        {"a packet of many rows that break off", fields + rows + "<ROW SQLText=", true},
        {"a packet without fields", "<DATAPACKET><METADATA><FIELDS/></METADATA></DATAPACKET>", true},
        {"field names in the code page of old, undeclared",
         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"" + rtl::Utf8ToGbk("语句") +
             "\"/></FIELDS></METADATA></DATAPACKET>",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rtl::WriteFileBytes(folder.Path() + "p.xml", c.content);
        EXPECT_EQ(ado::DataPacketFileHasData(folder.Path() + "p.xml"), c.data);
    }
    // Each lacks what makes a packet start: a METADATA part, finished fields, a name for each
    // field, or it declares an entity, even an internal one.
    const char* const noPackets[] = {
        "ResID=1",
        "<xml><rs:data xmlns:rs=\"urn:a\"/></xml>",
        "<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>",
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>",
        "<DATAPACKET><METADATA><FIELDS><FIELD fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>",
        "<!DOCTYPE DATAPACKET [<!ENTITY e \"x\">]><DATAPACKET>&e;</DATAPACKET>",
    };
    for (const char* content : noPackets) {
        SCOPED_TRACE(content);
        rtl::WriteFileBytes(folder.Path() + "bad.xml", content);
        EXPECT_THROW(ado::DataPacketFileHasData(folder.Path() + "bad.xml"), ado::EDatabaseError);
    }
    // A missing file raises rather than answering false.
    EXPECT_THROW(ado::DataPacketFileHasData(folder.Path() + "missing.xml"), ado::EDatabaseError);
}

} // namespace
