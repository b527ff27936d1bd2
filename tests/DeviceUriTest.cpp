#include "printer/outport/address/DeviceUri.h"

#include "printer/outport/address/SerialUri.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>

namespace {

PortTarget Parsed(const std::string& uri) {
    PortTarget target;
    const PortStatus status = ParseDeviceUri(uri, target);
    EXPECT_TRUE(status.ok()) << uri << ": " << status.reason();
    return target;
}

bool Refused(const std::string& uri) {
    PortTarget target;
    return !ParseDeviceUri(uri, target).ok();
}

TEST(DeviceUri, TcpPortsRunFromOneTo65535AndBracketsHoldAnIpv6Host) {
    EXPECT_EQ(Parsed("socket://192.0.2.15:1").tcpPort, 1);
    EXPECT_EQ(Parsed("socket://192.0.2.15:65535").tcpPort, 65535);
    EXPECT_EQ(Parsed("socket://printer").tcpPort, 9100);
    for (const char* uri : {"socket://printer:0", "socket://printer:65536", "socket://printer:-1",
                            "socket://[::1]9100", "socket://[::1"}) {
        EXPECT_TRUE(Refused(uri)) << uri;
    }
    const PortTarget ipv6 = Parsed("socket://[fd00::9]:9101/");
    EXPECT_EQ(ipv6.kind, PortTarget::Kind::Socket);
    EXPECT_EQ(ipv6.host, "fd00::9");
    EXPECT_EQ(ipv6.tcpPort, 9101);
    EXPECT_EQ(ipv6.Display(), "[fd00::9]:9101");
    EXPECT_EQ(Parsed("socket://[::1]").tcpPort, 9100);
}

// Split at the last ':', "socket://::1" would be host ':' and port 1; a password would be kept
// in outport.conf. Both are refused with the URI to write instead, never with the password.
TEST(DeviceUri, UnbracketedIpv6AndCredentialsAreRefusedWithTheUriToWrite) {
    const std::string brackets = "an IPv6 address goes in brackets: ";
    const std::string credentials = "a device URI holds no user name or password: write ";
    const std::pair<const char*, std::string> cases[] = {
        {"socket://::1", brackets + "socket://[::1]:9100"},
        {"ipp://fe80::1/printers/a", brackets + "ipp://[fe80::1]:631/printers/a"},
        {"ipp://ann:secret@host:8631/printers/a", credentials + "ipp://host:8631/printers/a"},
        {"ipps://ann@[::1]/printers/a", credentials + "ipps://[::1]/printers/a"},
        {"socket://ann:secret@192.0.2.15", credentials + "socket://192.0.2.15"},
    };
    for (const auto& [uri, reason] : cases) {
        PortTarget target;
        EXPECT_EQ(ParseDeviceUri(uri, target).reason(), reason) << uri;
    }
    EXPECT_EQ(WithoutCredentials("ipp://ann:secret@host/printers/a"), "ipp://host/printers/a");
    EXPECT_EQ(WithoutCredentials("ipp://host/printers/a@b"), "ipp://host/printers/a@b");
    EXPECT_EQ(WithoutCredentials("file:/tmp/a:b@c"), "file:/tmp/a:b@c");
}

// Any choice but the defaults writes every option, so a line that differs in one alone reads
// back the same.
TEST(DeviceUri, SerialUriKeepsAChoiceThatDiffersInOneOption) {
    for (const char* option : {"stop=2", "flow=hard", "parity=odd", "bits=7", "baud=19200"}) {
        const SerialOptions chosen = Parsed(std::string("serial:/dev/ttyS0?") + option).serial;
        const SerialOptions read = Parsed(SerialUri("/dev/ttyS0", chosen)).serial;
        EXPECT_EQ(std::tie(read.baud, read.bits, read.parity, read.stopBits, read.flow),
                  std::tie(chosen.baud, chosen.bits, chosen.parity, chosen.stopBits, chosen.flow))
            << option;
    }
    EXPECT_EQ(SerialUri("/dev/ttyS0", SerialOptions()), "serial:/dev/ttyS0");
}

TEST(DeviceUri, SerialOptionsTakeEachAllowedValueAndNothingBeyond) {
    for (const int baud : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400}) {
        EXPECT_EQ(Parsed("serial:/dev/ttyS0?baud=" + std::to_string(baud)).serial.baud, baud);
    }
    for (const int bits : {5, 6, 7, 8}) {
        EXPECT_EQ(Parsed("serial:/dev/ttyS0?bits=" + std::to_string(bits)).serial.bits, bits);
    }
    EXPECT_EQ(Parsed("serial:/dev/ttyS0?stop=1").serial.stopBits, 1);
    EXPECT_EQ(Parsed("serial:/dev/ttyS0?stop=2").serial.stopBits, 2);
    for (const char* bad : {"baud=600", "baud=460800", "baud=9600x", "bits=4", "bits=9", "stop=0",
                            "stop=3", "stop=1.5", "parity=mark", "bits"}) {
        EXPECT_TRUE(Refused(std::string("serial:/dev/ttyS0?") + bad)) << bad;
    }
    const PortTarget all = Parsed("serial:/dev/ttyUSB0?baud=57600+bits=7&parity=odd+stop=2");
    EXPECT_EQ(all.path, "/dev/ttyUSB0");
    EXPECT_EQ(all.serial.baud, 57600);
    EXPECT_EQ(all.serial.bits, 7);
    EXPECT_EQ(all.serial.parity, SerialOptions::Parity::Odd);
    EXPECT_EQ(all.serial.stopBits, 2);
}

TEST(DeviceUri, ParallelAndFileNameAnAbsolutePath) {
    const PortTarget parallel = Parsed("parallel:/dev/lp0");
    EXPECT_EQ(parallel.kind, PortTarget::Kind::Parallel);
    EXPECT_EQ(parallel.path, "/dev/lp0");
    EXPECT_EQ(Parsed("file:///tmp/out").path, "/tmp/out");
    EXPECT_EQ(Parsed("/dev/usb/lp0").kind, PortTarget::Kind::Path);
    for (const char* uri : {"parallel:lp0", "parallel:", "file:out", "serial:ttyS0"}) {
        EXPECT_TRUE(Refused(uri)) << uri;
    }
}

} // namespace

TEST(DeviceUri, PrintQueuesAreNamedOnTheUsersServerOrOnANamedOne) {
    struct Case {
        const char* uri;
        PortTarget::Kind kind;
        const char* queue;
        const char* host;
        int port;
        const char* path;
        const char* display;
    };
    const Case cases[]{
        {"cups:labels", PortTarget::Kind::CupsQueue, "labels", "", 9100, "", "cups:labels"},
        {"cups:caf%C3%A9", PortTarget::Kind::CupsQueue, "caf\xC3\xA9", "", 9100, "",
         "cups:caf%C3%A9"},
        {"cups:a%25b", PortTarget::Kind::CupsQueue, "a%b", "", 9100, "", "cups:a%25b"},
        {"ipp://printhost/printers/labels", PortTarget::Kind::IppPrinter, "labels", "printhost",
         631, "/printers/labels", "ipp://printhost:631/printers/labels"},
        {"ipps://[fd00::9]:8631/printers/labels/", PortTarget::Kind::IppPrinter, "labels",
         "fd00::9", 8631, "/printers/labels/", "ipps://[fd00::9]:8631/printers/labels/"},
        {"ipp://192.0.2.7/ipp/print", PortTarget::Kind::IppPrinter, "print", "192.0.2.7", 631,
         "/ipp/print", "ipp://192.0.2.7:631/ipp/print"},
        {"cups:pay$roll@desk", PortTarget::Kind::CupsQueue, "pay$roll@desk", "", 9100, "",
         "cups:pay%24roll%40desk"},
        {"cups:%40home%a0", PortTarget::Kind::CupsQueue, "@home\xA0", "", 9100, "",
         "cups:%40home%A0"},
        {"ipp://printhost/printers/caf%C3%A9%40x", PortTarget::Kind::IppPrinter, "caf\xC3\xA9@x",
         "printhost", 631, "/printers/caf%C3%A9%40x", "ipp://printhost:631/printers/caf%C3%A9%40x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        const PortTarget target = Parsed(c.uri);
        EXPECT_EQ(target.kind, c.kind);
        EXPECT_EQ(target.queue, c.queue);
        EXPECT_EQ(target.host, c.host);
        EXPECT_EQ(target.tcpPort, c.port);
        EXPECT_EQ(target.path, c.path);
        EXPECT_EQ(target.Display(), c.display);
    }
    EXPECT_TRUE(Parsed("ipps://printhost/printers/labels").encrypted);
    for (const char* uri : {"cups:", "cups:a/b", "cups:a b", "cups:a%20b", "cups:%0a", "cups:%2",
                            "cups:%zz", "ipp://printhost", "ipp://printhost/",
                            "ipp:///printers/labels", "ipp://printhost:0/printers/labels",
                            "ipp://printhost/printers/a b", "ipps://printhost/printers/labels?x=1",
                            "ipp://c]pps:p:/printers/labels", "ipp://printhost/printers/a%20b"}) {
        EXPECT_TRUE(Refused(uri)) << uri;
    }
}
