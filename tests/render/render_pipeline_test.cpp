// What the renderer does besides the picture: batching, uploads, failures, snapshots.
#include "render_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QProcess>
#include <QTemporaryDir>

namespace kovela::test {

using namespace kovela::scene;
using namespace kovela::render;
namespace {

const Color floorGrey = Color::hex("#d8d9d3");

// 1000 boxes of equal shape, each with its own material object of equal data, as models give them.
TEST(RenderPipeline, ThousandEqualBoxesDrawInAFewInstancedCalls) {
    // The macro expands to GTEST_SKIP, which returns from the function it stands in, so it has to
    // be in the test body itself and come before anything that needs a context.
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    s.workLights();
    s.floor(30, floorGrey);
    // Forty boxes to a row, 0.5 apart: i % 40 gives x from -10 to 9.5, and the integer division i
    // / 40 gives rows 0 to 24, so z from -6 to 6. Box 999 is in column 39 of row 24, at (9.5,
    // 0.15, 6). At 0.3 wide the boxes leave gaps of 0.2, and half their height as y puts them on
    // the floor.
    for (int i = 0; i < 1000; ++i)
        s.box({0.3f, 0.3f, 0.3f}, Color::hex("#4060a0"),
              {-10 + (i % 40) * 0.5f, 0.15f, -6 + (i / 40) * 0.5f});
    s.look({0, 14, 14}, {0, 0, 0});
    QImage image = picture(s, "thousand-boxes", 480, 320);
    ASSERT_FALSE(image.isNull());
    const RenderStats& stats = offscreen().renderer().stats();
    // One call per box would already make 1000. The instance count below is exact: 1000 boxes and
    // the floor.
    EXPECT_LE(stats.drawCalls, 8);
    EXPECT_EQ(stats.instances, 1001);
    // The box colour has blue 160 and red 64 of 255, a gap of about 0.38 before lighting, while
    // the floor has slightly less blue than red and fails the predicate. The share check makes
    // sure the few calls really put boxes in the picture.
    auto blue = [](const glm::vec3& c) { return c.b > c.r + 0.15f; };
    EXPECT_GT(share(image, blue), 0.1);
}

TEST(RenderPipeline, NothingIsUploadedAgainWhileNothingChanged) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    s.workLights();
    s.floor(10, floorGrey);
    NodePtr box = s.box({1, 1, 1}, Color::hex("#d02020"), {0, 0.5f, 0});
    s.look({3, 3, 4}, {0, 0.3f, 0});
    Renderer& renderer = offscreen().renderer();
    // Each frame has the same size, so a change of size can't add to the counts compared below.
    auto frame = [&] { return !offscreen().render(s.scene, *s.camera, QSize(160, 120)).isNull(); };

    ASSERT_TRUE(frame());
    // A copy, because later frames change the renderer's own stats. The upload counters run on
    // from frame to frame, so an unchanged scene shows as an equal total, not as zero;
    // sceneRebuilt speaks of the latest frame alone.
    RenderStats first = renderer.stats();
    ASSERT_TRUE(frame());
    EXPECT_FALSE(renderer.stats().sceneRebuilt);
    EXPECT_EQ(renderer.stats().uploads(), first.uploads());

    // A camera hanging alone below the root is not drawn: moving it neither walks the graph nor
    // uploads anything.
    s.look({4, 3, 3}, {0, 0.3f, 0});
    ASSERT_TRUE(frame());
    EXPECT_FALSE(renderer.stats().sceneRebuilt);
    EXPECT_EQ(renderer.stats().uploads(), first.uploads());

    // A colour edit updates that material only.
    box->geometry()->material()->edit().diffuse = MaterialProperty{Color::hex("#20d020")};
    ASSERT_TRUE(frame());
    EXPECT_EQ(renderer.stats().materialUpdates, first.materialUpdates + 1);
    EXPECT_EQ(renderer.stats().meshUploads, first.meshUploads);
    EXPECT_EQ(renderer.stats().instanceUploads, first.instanceUploads);

    // A move changes instance records, not meshes.
    box->setPosition({0.5f, 0.5f, 0});
    ASSERT_TRUE(frame());
    // Still compared with the first frame: the colour edit left this counter alone, so the whole
    // step of one belongs to the move.
    EXPECT_EQ(renderer.stats().instanceUploads, first.instanceUploads + 1);
    EXPECT_EQ(renderer.stats().meshUploads, first.meshUploads);

    // A new shape is one new mesh.
    s.box({0.3f, 2, 0.3f}, Color::hex("#d02020"), {-1, 1, 0});
    ASSERT_TRUE(frame());
    EXPECT_EQ(renderer.stats().meshUploads, first.meshUploads + 1);
}

TEST(RenderPipeline, GpuCopiesGoWithTheirNodes) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    s.workLights();
    s.look({0, 4, 6}, {0, 0, 0});
    auto frame = [&] { return !offscreen().render(s.scene, *s.camera, QSize(96, 64)).isNull(); };
    ASSERT_TRUE(frame());
    // The renderer is shared with the other tests, so absolute counts mean nothing here. The frame
    // just drawn sets the baseline, and the copy keeps it while the renderer's stats move on.
    const RenderStats before = offscreen().renderer().stats();
    // Shapes and images of their own, used by nothing else.
    std::vector<NodePtr> added;
    // Every box must differ in data, or equal ones could share a GPU copy and the counts would
    // rise by less than five. Widths run from 0.10 to 0.14, and the images, 2 × 2 pixels of 4
    // bytes and so 16 bytes, are filled with 0, 40, 80, 120 and 160.
    for (int i = 0; i < 5; ++i) {
        auto image = std::make_shared<Image>();
        image->width = image->height = 2;
        image->rgba8.assign(16, std::uint8_t(40 * i));
        MaterialData data;
        data.diffuse.contents = ImagePtr(image);
        NodePtr node = Node::make(
            scene::Geometry::make(BoxShape{0.1f + 0.01f * i, 0.3f, 0.3f, 0}, Material::make(data)));
        node->setPosition({float(i) - 2, 0.2f, 0});
        s.scene.root()->addChild(node);
        added.push_back(node);
    }
    ASSERT_TRUE(frame());
    EXPECT_EQ(offscreen().renderer().stats().meshesHeld, before.meshesHeld + 5);
    EXPECT_EQ(offscreen().renderer().stats().texturesHeld, before.texturesHeld + 5);
    for (NodePtr& node : added)
        node->removeFromParent();
    // Leaving the graph is not enough: the vector still holds the nodes, and with them their
    // shapes and images. The handles must go before the next frame, after which the held counts
    // are read.
    added.clear();
    ASSERT_TRUE(frame());
    EXPECT_LE(offscreen().renderer().stats().meshesHeld, before.meshesHeld);
    EXPECT_LE(offscreen().renderer().stats().texturesHeld, before.texturesHeld);
    EXPECT_LE(offscreen().renderer().stats().materialsHeld, before.materialsHeld);
}

TEST(RenderPipeline, TemporalAntialiasingGathersFramesWhileTheViewStandsStill) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    s.workLights();
    s.floor(10, floorGrey);
    s.box({1, 1, 1}, Color::hex("#d02020"), {0, 0.5f, 0});
    s.look({3, 3, 4}, {0, 0.3f, 0});
    s.cameraData().temporalAntialiasing = true;
    s.camera->touch();
    Renderer& renderer = offscreen().renderer();
    QImage image;
    // Nine frames for a limit of eight: frame 7 still asks for another, frame 8 reaches the limit
    // and stops asking, and frame 9 shows that the count stays at 8.
    for (int i = 1; i <= 9; ++i) {
        image = offscreen().render(s.scene, *s.camera, QSize(160, 120));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(renderer.stats().accumulatedFrames, std::min(i, 8));
        EXPECT_EQ(renderer.stats().needsAnotherFrame, i < 8);
    }
    EXPECT_TRUE(renderer.info().temporalAntialiasing);
    save(image, "temporal-8-frames");
    // Any change starts over.
    s.look({4, 3, 3}, {0, 0.3f, 0});
    ASSERT_FALSE(offscreen().render(s.scene, *s.camera, QSize(160, 120)).isNull());
    // One rather than zero, as the frame with the new view is itself the first of the new series.
    EXPECT_EQ(renderer.stats().accumulatedFrames, 1);
    EXPECT_TRUE(renderer.stats().needsAnotherFrame);
}

TEST(RenderPipeline, ReportsTheDeviceAndItsSamples) {
    KOVELA_REQUIRE_OPENGL();
    ASSERT_TRUE(offscreen().isReady()) << offscreen().error().toStdString();
    const RendererInfo& info = offscreen().renderer().info();
    EXPECT_FALSE(info.renderer.isEmpty());
    EXPECT_GE(info.maxSamples, 4);
    TestScene s;
    s.cameraData().multisampling = 64;
    ASSERT_FALSE(picture(s, "empty", 64, 64).isNull());
    // Asking for more than the device has gives its most.
    EXPECT_EQ(offscreen().renderer().info().samplesInUse, info.maxSamples);
}

struct SnapshotCase {
    QSize view;
    QSize expected;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter, so it must stay in the same namespace as the struct.
void PrintTo(const SnapshotCase& c, std::ostream* os) {
    *os << c.view.width() << "x" << c.view.height();
}

class SnapshotSize : public testing::TestWithParam<SnapshotCase> {};

TEST_P(SnapshotSize, LongerSideIs3840) {
    EXPECT_EQ(OffscreenRenderer::snapshotSize(GetParam().view), GetParam().expected);
}

// The longer side is scaled to 3840 and the other by the same factor: 1200 × 800 grows 3.2 times,
// to 2560, and for 1440 × 920 the short side comes to 2453.3 and is given as 2453. An empty view
// has no proportions and yields a square.
INSTANTIATE_TEST_SUITE_P(Views, SnapshotSize,
                         testing::Values(SnapshotCase{{1200, 800}, {3840, 2560}},
                                         SnapshotCase{{800, 1200}, {2560, 3840}},
                                         SnapshotCase{{1440, 920}, {3840, 2453}},
                                         SnapshotCase{{0, 0}, {3840, 3840}}));

TEST(RenderPipeline, SnapshotShowsTheViewAtFullSize) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    s.workLights();
    s.floor(10, floorGrey);
    s.box({1, 1, 1}, Color::hex("#d02020"), {0, 0.5f, 0});
    s.look({3, 3, 4}, {0, 0.3f, 0});
    QImage view = picture(s, "snapshot-view", 300, 200);
    QImage snapshot = offscreen().snapshot(s.scene, *s.camera, QSize(300, 200));
    ASSERT_FALSE(snapshot.isNull());
    save(snapshot, "snapshot-3840");
    EXPECT_EQ(snapshot.size(), QSize(3840, 2560));
    // The snapshot gathers its own number of frames before it returns, without this test asking
    // for temporal antialiasing.
    EXPECT_EQ(offscreen().renderer().stats().accumulatedFrames, offscreen().snapshotFrames());
    EXPECT_GE(offscreen().renderer().info().samplesInUse, 4);
    // The same picture, larger: every point of the scene shows the same colour in both.
    for (glm::vec3 p : {glm::vec3(0, 0.5f, 0.5f), glm::vec3(2, 0, -2), glm::vec3(0, 1, 0)}) {
        glm::vec3 a = meanColour(view, pixelOf(s, p, view), 1);
        glm::vec3 b = meanColour(snapshot, pixelOf(s, p, snapshot), 8);
        EXPECT_NEAR(a.r, b.r, 0.03f);
        EXPECT_NEAR(a.g, b.g, 0.03f);
        EXPECT_NEAR(a.b, b.b, 0.03f);
    }
}

// A context of its own with a framebuffer object, as a QOpenGLWidget has.
struct WidgetLikeContext {
    QOpenGLContext context;
    QOffscreenSurface surface;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer;

    bool make() {
        QSurfaceFormat format;
        format.setVersion(3, 3);
        format.setProfile(QSurfaceFormat::CoreProfile);
        context.setFormat(format);
        if (!context.create()) return false;
        // Creating a context may settle on another format than the one requested, so the surface
        // takes the format actually obtained.
        surface.setFormat(context.format());
        surface.create();
        return context.makeCurrent(&surface);
    }
};

TEST(RenderPipeline, OffscreenPictureEqualsTheOnScreenOne) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    s.workLights();
    s.floor(10, floorGrey);
    s.box({1, 1, 1}, Color::hex("#d02020"), {0, 0.5f, 0});
    s.look({3, 3, 4}, {0, 0.3f, 0});
    s.cameraData().wantsHDR = true;
    s.cameraData().ambientOcclusionIntensity = 0.6;
    QImage offscreenImage = picture(s, "same-offscreen", 200, 150);

    WidgetLikeContext widget;
    ASSERT_TRUE(widget.make());
    QImage onScreen;
    {
        // The renderer and the framebuffer own OpenGL objects, which can only be freed while their
        // context is current. The inner scope ends both before doneCurrent(); the image is
        // declared outside it to survive for the comparison.
        Renderer renderer;
        ASSERT_TRUE(renderer.initialize()) << renderer.info().error.toStdString();
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        widget.framebuffer = std::make_unique<QOpenGLFramebufferObject>(QSize(200, 150), format);
        ASSERT_TRUE(renderer.render(s.scene, *s.camera, {widget.framebuffer->handle(), 200, 150, 1.0}));
        onScreen = widget.framebuffer->toImage();
        widget.framebuffer.reset();
    }
    widget.context.doneCurrent();
    save(onScreen, "same-onscreen");
    // QImage counts pictures of different formats as unequal, so both are brought to one format
    // without alpha. The colours must then match exactly, with no tolerance.
    EXPECT_EQ(onScreen.convertToFormat(QImage::Format_RGB32),
              offscreenImage.convertToFormat(QImage::Format_RGB32));
}

// Faults are written into this copy, so the source tree stays as it is. The returned path is valid
// only as long as the caller's QTemporaryDir lives, since its destructor deletes the folder.
QString copyShaders(const QTemporaryDir& dir) {
    QDir source(QString(KOVELA_SOURCE_DIR) + "/src/render/shaders");
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), dir.filePath(name));
    return dir.path();
}

struct ShaderFault {
    const char* file;
    const char* text; // null: the file is missing
};

void PrintTo(const ShaderFault& f, std::ostream* os) {
    *os << f.file;
}

class RenderShaderFailure : public testing::TestWithParam<ShaderFault> {};

TEST_P(RenderShaderFailure, IsReportedWithItsLogAndNothingIsDrawn) {
    KOVELA_REQUIRE_OPENGL();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString folder = copyShaders(dir);
    QFile file(dir.filePath(GetParam().file));
    if (GetParam().text) {
        // Appending keeps the real shader and adds the fault after it; closing the file flushes
        // the text before the renderer reads it.
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(GetParam().text);
        file.close();
    } else {
        file.remove();
    }
    WidgetLikeContext widget;
    ASSERT_TRUE(widget.make());
    {
        Renderer renderer;
        // Must come before initialize(), which loads and compiles the shaders from this folder.
        renderer.setShaderFolder(folder);
        EXPECT_FALSE(renderer.initialize());
        EXPECT_FALSE(renderer.isReady());
        EXPECT_TRUE(renderer.info().error.contains(GetParam().file)) << renderer.info().error.toStdString();
        TestScene s;
        s.box({1, 1, 1}, Color::white(), {0, 0, 0});
        EXPECT_FALSE(renderer.render(s.scene, *s.camera, {0, 64, 64, 1.0}));
    }
    widget.context.doneCurrent();
}

// The three cases are a syntax error, a second main() in a shader that already has one, and a
// missing file. Test names allow no dots, so the cases are named by index, case0 to case2, instead
// of by file.
INSTANTIATE_TEST_SUITE_P(Faults, RenderShaderFailure,
                         testing::Values(ShaderFault{"surface.frag", "\nthis is not a shader;\n"},
                                         ShaderFault{"composite.frag", "\nvoid main() {}\n"},
                                         ShaderFault{"shadow.vert", nullptr}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RenderPipeline, WithoutAContextTheGermanMessageIsTheAnswer) {
    Renderer renderer;
    // An earlier test may have left its context current on this thread, and initialize() would
    // then find one.
    if (QOpenGLContext* current = QOpenGLContext::currentContext()) current->doneCurrent();
    EXPECT_FALSE(renderer.initialize());
    EXPECT_EQ(renderer.info().error, QString(noOpenGLMessage));
    TestScene s;
    EXPECT_FALSE(renderer.render(s.scene, *s.camera, {0, 64, 64, 1.0}));
}

// Run by the test below in a process whose driver offers OpenGL 3.2 only.
TEST(RenderPipeline, DISABLED_OpenGL32Refused) {
    // Built here rather than taken from offscreen(), and without the skip macro: in this process a
    // refused context is the expected result, and a skip would hide it.
    OffscreenRenderer renderer;
    EXPECT_FALSE(renderer.isReady());
    EXPECT_EQ(renderer.error(), QString(noOpenGLMessage));
    TestScene s;
    s.box({1, 1, 1}, Color::white(), {0, 0, 0});
    EXPECT_TRUE(renderer.render(s.scene, *s.camera, QSize(64, 64)).isNull());
}

TEST(RenderPipeline, DriverWithoutOpenGL33GetsTheGermanMessageNotACrash) {
    // OpenGL has to work in this process, or the child could be refused for want of a display
    // rather than for its version.
    KOVELA_REQUIRE_OPENGL();
    QProcess process;
    // The given environment replaces the inherited one entirely, so it starts as a copy; otherwise
    // the child would lose variables such as the display's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Mesa then offers nothing above 3.2.
    env.insert("MESA_GL_VERSION_OVERRIDE", "3.2");
    env.insert("MESA_GLSL_VERSION_OVERRIDE", "150");
    process.setProcessEnvironment(env);
    // The program starts itself with a filter for that single test. Its DISABLED_ prefix keeps it
    // out of ordinary runs, hence the second flag.
    process.start(
        QCoreApplication::applicationFilePath(),
        {"--gtest_filter=RenderPipeline.DISABLED_OpenGL32Refused", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(process.waitForFinished(60000));
    QString output = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    // A run whose filter matches nothing can also exit with 0, so this catches a renamed test. The
    // message looked for next must be printed by the child's own code, as a passing EXPECT_EQ
    // prints nothing.
    EXPECT_TRUE(output.contains("1 test")) << output.toStdString();
    EXPECT_TRUE(output.contains(noOpenGLMessage)) << output.toStdString();
}

} // namespace
} // namespace kovela::test
