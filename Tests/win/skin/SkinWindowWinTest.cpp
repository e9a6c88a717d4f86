// The skinned base window and its image controls with real windows: what reaches the screen,
// dragging, opacity, list padding, pages, the modal loop and the window's life.
#include <windows.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/ComApartment_win.h"
#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"
#include "skin/BackgroundImage_win.h"
#include "skin/BaseFRM.h"
#include "skin/Picture_win.h"
#include "skin/SkinArt.h"
#include "skin/SkinDrawing_win.h"
#include "skin/TextContrast.h"
#include "skin/WarningFRM.h"
#include "support/BareWindow.h"
#include "support/SkinWindows.h"
#include "support/WinProcess.h"

using namespace skintest;

namespace {

// Colour of the BMP test's background; it sits at the picture's bottom-left pixel, which makes it
// the colour drawn as transparent.
constexpr COLORREF Magenta = RGB(255, 0, 255);

// A black-and-white PNG, black on the left half and white on the right, written row band by row
// band so that no more than a band is ever held.
bool WriteHalvesPng(const std::string& path, UINT side)
{
    // Declared before the COM pointers, so it outlives them: C++ destroys locals in reverse order,
    // and the pointers are released first.
    TComApartment apartment;
    TComPtr<IWICImagingFactory> factory;
    TComPtr<IWICStream> stream;
    TComPtr<IWICBitmapEncoder> encoder;
    TComPtr<IWICBitmapFrameEncode> frame;
    // Passed in and read back: SetPixelFormat may replace the requested format with the nearest
    // one the encoder supports, and the last check of the chain gives up on anything but one bit
    // per pixel, which the byte layout below assumes.
    WICPixelFormatGUID format = GUID_WICPixelFormatBlackWhite;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                ReceiveObject(factory))) ||
        FAILED(factory->CreateStream(stream.Receive())) ||
        FAILED(stream->InitializeFromFilename(Widen(path).c_str(), GENERIC_WRITE)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Receive())) ||
        FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.Receive(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(side, side)) || FAILED(frame->SetPixelFormat(&format)) ||
        !IsEqualGUID(format, GUID_WICPixelFormatBlackWhite))
        return false;
    // One bit per pixel with rows rounded up to whole bytes: for 20000 pixels a row is 2500 bytes,
    // and a band of 500 rows holds 1,250,000 bytes.
    const UINT stride = (side + 7) / 8, band = 500;
    std::vector<BYTE> rows(static_cast<size_t>(stride) * band, 0);
    // Every row of the band is the same, so the buffer is filled once: bytes from stride / 2 to
    // the row's end become 0xFF, the white half, and the left half stays 0, black.
    for (UINT y = 0; y < band; ++y)
        std::fill_n(rows.begin() + y * stride + stride / 2, stride - stride / 2, BYTE{0xFF});
    // The same band is written again and again until side rows are out; std::min shortens the last
    // band when side is not a multiple of 500, and 20000 takes exactly 40 writes.
    for (UINT written = 0; written < side; written += band) {
        if (FAILED(frame->WritePixels(std::min(band, side - written), stride, static_cast<UINT>(rows.size()),
                                      rows.data())))
            return false;
    }
    // The frame is committed before the encoder, the order WIC needs to finish the file; either
    // failing makes the whole write fail.
    return SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

TEST(SkinWindow, NineSliceOfANarrowButtonDrawsCornersHalfItsWidth)
{
    ResetAppearance(0);
    // Columns: 20 red, 20 green, 20 blue; so every target column tells which source column it shows.
    const TPictureRef picture = SolidPicture(60, 40, [](int x, int) {
        return x < 20 ? RGB(255, 0, 0) : x < 40 ? RGB(0, 255, 0) : RGB(0, 0, 255);
    });
    struct Case {
        int width, corner;
    };
    // For 30 wide, narrower than two 20-pixel corners, each corner takes half the width, 15, with
    // no middle; 41 keeps 20-pixel corners around a single stretched middle column; 80 stretches
    // the source's 20-wide middle over 40 columns.
    for (const Case c : {Case{30, 15}, Case{41, 20}, Case{80, 20}}) {
        SCOPED_TRACE(c.width);
        TBareWindow window(200, 100);
        TImageButton& button = window.Add<TImageButton>();
        button.SetBackgrounds(picture, picture, picture);
        button.SetBounds(50, 30, c.width, 40);
        window.Show();
        PumpMessages();
        for (int x = 0; x < c.width; ++x) {
            // For width 41: columns 0 to 19 red, column 20 green, columns 21 to 40 blue.
            const COLORREF expected = x < c.corner               ? RGB(255, 0, 0)
                                      : x >= c.width - c.corner ? RGB(0, 0, 255)
                                                                : RGB(0, 255, 0);
            EXPECT_EQ(ClientPixel(window.Handle(), 50 + x, 35), expected) << "column " << x;
        }
        // The first column past the button still shows the window's colour, so the right corner
        // does not spill past the button's edge.
        EXPECT_EQ(ClientPixel(window.Handle(), 50 + c.width, 35), Navy);
    }
}

TEST(SkinWindow, BmpButtonBackgroundShowsEveryPixelOfItsBottomLeftColourAsTransparent)
{
    ResetAppearance(0);
    // Magenta around a green block, one more magenta pixel inside the block; magenta bottom-left.
    const auto colorAt = [](int x, int y) {
        const bool block = x >= 10 && x < 30 && y >= 8 && y < 24;
        // The single block pixel at (20, 16) is magenta too, so transparency has to come from the
        // colour itself, not from a fill reaching in from the edges.
        return block && !(x == 20 && y == 16) ? RGB(0, 160, 0) : Magenta;
    };
    const std::string bmp = TestFolders().File("magenta.bmp");
    WriteBmp(bmp, 40, 32, colorAt);
    const TPictureRef picture = LoadPictureFile(bmp);
    ASSERT_TRUE(picture);
    // The picture must report no PNG alpha, so the colour key is the only way its pixels can
    // become transparent.
    EXPECT_FALSE(picture->PngWithAlpha());

    TBareWindow window(200, 100);
    TImageButton& button = window.Add<TImageButton>();
    button.SetBackgrounds(picture, picture, picture);
    // Sides of 10 on a button exactly the picture's 40 × 32 draw it at its own size, so each
    // screen pixel maps to the source pixel at the same offset.
    button.SetSides(10, 10);
    button.SetBounds(50, 30, 40, 32);
    window.Show();
    PumpMessages();
    int magentaSeen = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 40; ++x) {
            const COLORREF source = colorAt(x, y);
            magentaSeen += source == Magenta;
            // Transparent pixels show the Navy window behind and every other pixel keeps its
            // source colour; ASSERT stops at the first wrong pixel instead of reporting up to
            // 1280.
            ASSERT_EQ(ClientPixel(window.Handle(), 50 + x, 30 + y), source == Magenta ? Navy : source)
                << x << ", " << y;
        }
    }
    // 40 × 32 = 1280 pixels, minus the 20 × 16 = 320 of the block, plus the one magenta pixel
    // inside it: 961.
    EXPECT_EQ(magentaSeen, 40 * 32 - 20 * 16 + 1);
}

TEST(SkinWindow, BackgroundPictureSmallerThanTheWindowTilesToBothEdges)
{
    ResetAppearance(0);
    // Red grows by 8 a column up to 232 and green by 12 a row up to 228, so a pixel's colour tells
    // where in the 30 × 20 tile it came from.
    const auto colorAt = [](int x, int y) { return RGB(8 * x, 12 * y, 90); };
    const std::string bmp = TestFolders().File("tile.bmp");
    WriteBmp(bmp, 30, 20, colorAt);
    Appearance().SetImage(bmp);

    // 100 × 70: three whole columns and a 10-pixel fourth, three whole rows and a 10-pixel fourth,
    // up to the window's edge, its outermost pixels.
    TBareWindow window(100, 70);
    window.Show();
    PumpMessages();
    // Samples lie in whole tiles, in the partial fourth column (95 and 98 show tile columns 5 and
    // 8), in the partial fourth row (68 shows tile row 8), and at (92, 62), where both partial
    // parts meet.
    const POINT points[] = {{5, 35}, {35, 35}, {61, 47}, {95, 35}, {98, 35}, {45, 5}, {45, 65}, {45, 68}, {92, 62}};
    for (const POINT p : points)
        EXPECT_EQ(ClientPixel(window.Handle(), p.x, p.y), colorAt(p.x % 30, p.y % 20)) << p.x << ", " << p.y;
    // Resets so the tile image set here does not reach later tests.
    ResetAppearance(0);
}

TEST(SkinWindow, TheEdgeIsLighterOnADarkBackgroundAndDarkerOnALightOne)
{
    // The expectations show dark backgrounds moving 40% of the way towards white, 0 + 255 × 0.4 =
    // 102 and for navy's blue 128 + 127 × 0.4, 178 with the fraction dropped, and light ones
    // scaled to 60%, 250 × 0.6 = 150 and 255 × 0.6 = 153.
    const struct {
        COLORREF Background, Edge;
    } cases[] = {{RGB(0, 0, 0), RGB(102, 102, 102)},
                 {RGB(255, 255, 255), RGB(153, 153, 153)},
                 {Navy, RGB(102, 102, 178)},
                 {RGB(250, 240, 230), RGB(150, 144, 138)}};
    for (const auto& c : cases)
        EXPECT_EQ(EdgeColor(c.Background), c.Edge) << std::hex << c.Background;
}

TEST(SkinWindow, PicturesAreDecodedScaledDownToTheirBound)
{
    const std::string bmp = TestFolders().File("wide.bmp");
    // 400 × 200, red on the left half and blue on the right.
    WriteBmp(bmp, 400, 200, [](int x, int) { return x < 200 ? RGB(200, 0, 0) : RGB(0, 0, 200); });
    const TPictureRef whole = LoadPictureFile(bmp);
    ASSERT_TRUE(whole);
    EXPECT_EQ(TPictureSize(whole->Width(), whole->Height()), TPictureSize(400, 200));
    // Bounded to 100 × 100, the picture keeps its 2:1 shape: the wider side sets the scale, 400 to
    // 100, so 200 becomes 50.
    const TPictureRef fitted = LoadPictureFile(bmp, {100, 100});
    ASSERT_TRUE(fitted);
    EXPECT_EQ(TPictureSize(fitted->Width(), fitted->Height()), TPictureSize(100, 50));
    // Pixels read as 0xAARRGGBB: opaque red 200 (0xC8) at column 10 of the left half, opaque blue
    // 200 at column 90 of the right half.
    EXPECT_EQ(fitted->Pixels().At(10, 25), 0xFFC80000u);
    EXPECT_EQ(fitted->Pixels().At(90, 25), 0xFF0000C8u);
}

TEST(SkinWindow, AResourcePictureTellsItsSizeFromItsHeaderAndItsPixelsOnceDecoded)
{
    // A picture from the program's resources: its stated size must match the decoded pixels, and a
    // bitmap must be made from them.
    const TPictureRef button = ResourcePicture(SkinArt::Button);
    ASSERT_TRUE(button);
    EXPECT_GT(button->Width(), 0);
    EXPECT_EQ(TPictureSize(button->Pixels().Width, button->Pixels().Height),
              TPictureSize(button->Width(), button->Height()));
    EXPECT_NE(button->Bitmap(), nullptr);

    // A header that promises what the rest cannot give: the stated size, and nothing to draw.
    const std::string broken("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x28\0\0\0\x16\x08\x06\0\0\0 not really", 40);
    // The picture is given its size up front; its bytes fail to decode, so only the size is there
    // and every drawable form is empty or null.
    const TPicture picture(TPictureSize{40, 22}, broken.data(), broken.size());
    EXPECT_EQ(TPictureSize(picture.Width(), picture.Height()), TPictureSize(40, 22));
    EXPECT_TRUE(picture.Pixels().Empty());
    EXPECT_EQ(picture.Bitmap(), nullptr);
    EXPECT_EQ(picture.PreparedBackground(), nullptr);
}

TEST(SkinWindow, AHugeBackgroundPictureIsDecodedAtMostAtTheScreensSize)
{
    // 20000 × 20000 pixels: decoded whole, 1.6 GB.
    const std::string png = TestFolders().File("huge.png");
    // WriteHalvesPng writes band by band, so even making the file never holds the whole image in
    // memory.
    ASSERT_TRUE(WriteHalvesPng(png, 20000));
    ResetAppearance(0);
    Appearance().SetImage(png);
    const TPicture* picture = BackgroundImage();
    ASSERT_NE(picture, nullptr);
    // One screen here: a square picture fits its shorter side.
    const int side = std::min(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(TPictureSize(picture->Width(), picture->Height()), TPictureSize(side, side));
    // A tenth of the side in from each edge, at half height, lies well inside the black and the
    // white halves; 0xFF000000 is opaque black and 0xFFFFFFFF opaque white.
    EXPECT_EQ(picture->Pixels().At(side / 10, side / 2), 0xFF000000u);
    EXPECT_EQ(picture->Pixels().At(side - side / 10, side / 2), 0xFFFFFFFFu);
    ResetAppearance(0);
    DeleteFileW(Widen(png).c_str());
}

TEST(SkinWindow, OfTheShippedSkinsOnlyTheLightLinenTurnsTheWhiteTextBlack)
{
    // The file names are appended directly, so TestExecutableFolder is taken to end in a
    // separator.
    const std::string skins = Narrow(TestExecutableFolder()) + "dist\\Skins\\";
    const struct {
        const char* File;
        int Text;
    } cases[] = {{"Linen.jpg", 0x000000},
                 {"Calm Sea.jpg", 0xFFFFFF},
                 {"Mountain Dusk.jpg", 0xFFFFFF},
                 {"Northern Lights.jpg", 0xFFFFFF},
                 {"Slate.jpg", 0xFFFFFF}};
    for (const auto& skin : cases) {
        SCOPED_TRACE(skin.File);
        // Bounded to 640 × 480, so the average is taken over the scaled-down pixels rather than
        // the full picture.
        const TPictureRef picture = LoadPictureFile(skins + skin.File, {640, 480});
        ASSERT_NE(picture, nullptr) << "the build puts the skins into dist";
        // White is the wanted text colour; the result for each skin's average colour is compared
        // with that skin's expected text colour.
        EXPECT_EQ(ReadableTextColor(0xFFFFFF, AverageColor(picture->Pixels(), 0x000000)), skin.Text);
    }
}

TEST(SkinWindow, MissingOrBrokenBackgroundPictureLeavesTheWindowColour)
{
    const std::string broken = TestFolders().File("broken.png");
    // A file that begins like a PNG but holds nothing decodable after that.
    std::ofstream(Utf8Path(broken), std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
    // Both a path with no file and the broken file must fail to load and leave the window drawn in
    // its own colour.
    for (const std::string& path : {TestFolders().File("no such picture.png"), broken}) {
        ResetAppearance(0);
        EXPECT_EQ(LoadPictureFile(path), nullptr);
        Appearance().SetImage(path);
        TBareWindow window(100, 70);
        window.Show();
        PumpMessages();
        // The centre of the 100 × 70 window.
        EXPECT_EQ(ClientPixel(window.Handle(), 50, 35), Navy) << path;
    }
    ResetAppearance(0);
}

TEST(SkinWindow, WindowOutlineIsRoundedAtEachCorner)
{
    ResetAppearance(0);
    // Both are centred on the work area; the one behind is larger.
    TBareWindow behind(300, 200);
    // Green and larger, so the front window's cut-away corners show green.
    behind.SetColor(RGB(0, 128, 0));
    TBareWindow front(200, 100);
    behind.Show();
    front.Show();
    PumpMessages();
    struct Case {
        POINT point;
        COLORREF color;
    };
    // The corners of the front window are cut away: the window behind shows there. Its outline is
    // drawn as an edge that sets it apart from a window of the same skin behind it.
    const COLORREF edge = EdgeColor(Navy);
    // The four corner pixels show the green window behind, the middle of each side shows the edge
    // colour, and one pixel in from the left and top edges, as at (10, 10), the window's Navy
    // shows.
    const Case cases[] = {{{0, 0}, RGB(0, 128, 0)},   {{199, 0}, RGB(0, 128, 0)}, {{0, 99}, RGB(0, 128, 0)},
                          {{199, 99}, RGB(0, 128, 0)}, {{10, 10}, Navy},          {{100, 0}, edge},
                          {{0, 50}, edge},             {{199, 50}, edge},         {{100, 99}, edge},
                          {{1, 50}, Navy},             {{100, 1}, Navy}};
    for (const Case& c : cases)
        EXPECT_EQ(ClientPixel(front.Handle(), c.point.x, c.point.y), c.color) << c.point.x << ", " << c.point.y;
}

TEST(SkinWindow, ButtonPictureAndCaptionStandSideBySideCentredAsAPair)
{
    ResetAppearance(0);
    TBareWindow window(300, 120);
    TImageButton& button = window.Add<TImageButton>("Add");
    button.SetPicture(SolidPicture(12, 12, [](int, int) { return RGB(255, 0, 0); }));
    button.SetFont(TFont{L"Arial", 18, true, false});
    button.SetBounds(50, 30, 160, 50);
    window.Show();
    PumpMessages();
    const HWND h = window.Handle();
    // Columns of the button holding anything but the window's colour.
    int first = -1, last = -1, pictureTop = -1, pictureBottom = -1;
    // Scans the button's 160 × 50 area column by column, so first and last end up as the leftmost
    // and rightmost columns holding anything but Navy.
    for (int x = 50; x < 210; ++x) {
        for (int y = 30; y < 80; ++y) {
            const COLORREF pixel = ClientPixel(h, x, y);
            if (pixel == Navy)
                continue;
            first = first < 0 ? x : first;
            last = x;
            // Only red pixels in the first such column count toward the picture's top and bottom,
            // so red elsewhere cannot stretch its measured height.
            if (pixel == RGB(255, 0, 0) && x == first) {
                pictureTop = pictureTop < 0 ? y : pictureTop;
                pictureBottom = y;
            }
        }
    }
    ASSERT_GE(first, 0);
    EXPECT_EQ(ClientPixel(h, first, 55), RGB(255, 0, 0)) << "the picture comes first";
    EXPECT_NE(ClientPixel(h, last, 55), RGB(255, 0, 0)) << "then the caption";
    // The gap left of the pair, first - 50, and the gap right of it, 209 - last, may differ by at
    // most 2 pixels.
    EXPECT_LE(std::abs((first - 50) - (209 - last)), 2) << "the pair is centred";
    // Centred vertically: (50 - 12) / 2 = 19 pixels below the button's top; its 12 rows are
    // counted inclusive.
    EXPECT_EQ(pictureTop - 30, (50 - 12) / 2);
    EXPECT_EQ(pictureBottom - pictureTop + 1, 12);
}

TEST(SkinWindow, ButtonLooksFollowTheMouseAndThePressedCaptionSitsOnePixelLower)
{
    ResetAppearance(0);
    TBareWindow window(200, 100);
    TImageButton& button = window.Add<TImageButton>("I");
    button.SetBackgrounds(SolidPicture(8, 8, [](int, int) { return RGB(200, 0, 0); }),
                          SolidPicture(8, 8, [](int, int) { return RGB(0, 200, 0); }),
                          SolidPicture(8, 8, [](int, int) { return RGB(0, 0, 200); }));
    button.SetSides(3, 3);
    button.SetFont(TFont{L"Arial", 20, true, false});
    button.SetBounds(40, 30, 60, 40);
    window.Show();
    PumpMessages();
    const HWND h = window.Handle();
    // The first row of the caption's white pixels.
    const auto captionTop = [&] {
        // Scans rows from the top within columns 60 to 79, the middle of the 60-wide button, and
        // returns the first row holding white, or -1 if none.
        for (int y = 30; y < 70; ++y)
            for (int x = 60; x < 80; ++x)
                if (ClientPixel(h, x, y) == RGB(255, 255, 255))
                    return y;
        return -1;
    };
    const int normalTop = captionTop();
    // The caption must start below the button's top row for a one-pixel shift down to be seen.
    ASSERT_GT(normalTop, 30);

    struct Step {
        UINT message;
        WPARAM keys;
        POINT point;
        TImageButton::TState state;
        COLORREF face;
    };
    // Each step sends one mouse message and names the state and face colour that must follow:
    // hover on entering, pressed on the button down and while held, still pressed after the
    // release, hover on the next move without the button, normal once off the button.
    const Step steps[] = {
        {WM_MOUSEMOVE, 0, {45, 35}, TImageButton::Hover, RGB(0, 200, 0)},
        {WM_LBUTTONDOWN, MK_LBUTTON, {45, 35}, TImageButton::Pressed, RGB(0, 0, 200)},
        {WM_MOUSEMOVE, MK_LBUTTON, {46, 35}, TImageButton::Pressed, RGB(0, 0, 200)},
        {WM_LBUTTONUP, 0, {46, 35}, TImageButton::Pressed, RGB(0, 0, 200)},  // a release changes nothing
        {WM_MOUSEMOVE, 0, {47, 35}, TImageButton::Hover, RGB(0, 200, 0)},
        {WM_MOUSEMOVE, 0, {150, 80}, TImageButton::Normal, RGB(200, 0, 0)},  // off the button
    };
    for (const Step& step : steps) {
        // Sent, not posted, so the button has handled the message before its state is read;
        // PumpMessages then lets the repaint through.
        SendMessageW(h, step.message, step.keys, PointParam(step.point.x, step.point.y));
        PumpMessages();
        EXPECT_EQ(button.State(), step.state) << step.message;
        // (42, 32) is two pixels into the button's top-left corner, inside its 3-pixel sides,
        // where the face picture shows.
        EXPECT_EQ(ClientPixel(h, 42, 32), step.face) << step.message;
        if (step.state == TImageButton::Pressed)
            EXPECT_EQ(captionTop(), normalTop + 1);
        else
            EXPECT_EQ(captionTop(), normalTop);
    }
}

TEST(SkinWindow, TransparencyPercentagesReachTheLayeredWindowAttributes)
{
    struct Case {
        int percent;
        bool layered;
        BYTE alpha;
    };
    // 0 percent leaves the window without WS_EX_LAYERED; from 5 to 90 the window is layered and
    // its alpha falls as the percentage rises, 242 at 5 down to 25 at 90.
    const Case cases[] = {{0, false, 255}, {5, true, 242}, {30, true, 179}, {70, true, 77}, {90, true, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        // Once from the stored value when the window is made, once through the service.
        ResetAppearance(c.percent);
        TfrmBase created(nullptr, "Opacity", 120, 80);
        TfrmBase applied(nullptr, "Opacity", 120, 80);
        // Going through 50 first means the second call changes a window that is already layered,
        // so 0 must take the layered style off again.
        applied.ApplyOpacity(50);
        applied.ApplyOpacity(c.percent);
        // Both paths must end in the same style and the same attributes.
        for (HWND window : {created.Handle(), applied.Handle()}) {
            EXPECT_EQ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0, c.layered);
            if (!c.layered)
                continue;
            BYTE alpha = 0;
            DWORD flags = 0;
            ASSERT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
            EXPECT_EQ(alpha, c.alpha);
            EXPECT_EQ(flags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));
        }
    }
    ResetAppearance(0);
}

namespace {

class TRefusingWindow : public TfrmBase {
public:
    TRefusingWindow() : TfrmBase(nullptr, "Drag", 200, 100) {}

protected:
    // Refuses every position, so a header drag must leave the window where it is.
    bool CanMoveTo(int, int) override { return false; }
};

POINT WindowOrigin(HWND window)
{
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return {bounds.left, bounds.top};
}

// Presses on the header at (50, 20) and moves the mouse, left button held, to a screen point.
void DragHeaderTo(HWND window, POINT screen)
{
    // Sent, so each message is handled before the next; the move and the release turn the screen
    // point into coordinates from the window's top-left corner, read after the press.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(50, 20));
    const POINT origin = WindowOrigin(window);
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, PointParam(screen.x - origin.x, screen.y - origin.y));
    SendMessageW(window, WM_LBUTTONUP, 0, PointParam(screen.x - origin.x, screen.y - origin.y));
}

}  // namespace

TEST(SkinWindow, HeaderDragStopsAtEachEdgeOfTheWorkArea)
{
    ResetAppearance(0);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    // Inside, (450, 420) less the press offset (50, 20) gives (400, 400); past the left edge, -400
    // - 50 = -450 is held at 0; past the right, the origin is held at workWidth - 200, so the
    // 200-wide window ends at the work area's edge.
    struct Case {
        const char* name;
        POINT mouse;
        POINT expected;
    };
    // The press is 50 right of and 20 below the window's corner; the window is 200 × 100.
    const Case cases[] = {
        {"inside", {450, 420}, {400, 400}},
        {"past the left", {-400, 320}, {0, 300}},
        {"past the top", {350, -300}, {300, 0}},
        {"past the right", {workWidth + 500, 320}, {workWidth - 200, 300}},
        {"past the bottom", {350, workHeight + 500}, {300, workHeight - 100}},
        {"past both far edges", {workWidth + 500, workHeight + 500}, {workWidth - 200, workHeight - 100}},
    };
    TfrmBase window(nullptr, "Drag", 200, 100);
    window.Show();
    for (const Case& c : cases) {
        // Each case starts the window at (300, 300), so the cases do not depend on one another.
        SetWindowPos(window.Handle(), nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        DragHeaderTo(window.Handle(), c.mouse);
        const POINT origin = WindowOrigin(window.Handle());
        EXPECT_EQ(origin.x, c.expected.x) << c.name;
        EXPECT_EQ(origin.y, c.expected.y) << c.name;
    }
}

TEST(SkinWindow, HeaderDragMovesNothingWhenRefusedOrPressedOutsideTheHeader)
{
    ResetAppearance(0);
    TRefusingWindow refusing;
    TfrmBase body(nullptr, "Drag", 200, 100);
    refusing.Show();
    SetWindowPos(refusing.Handle(), nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    DragHeaderTo(refusing.Handle(), {600, 600});
    // The drag was refused, so the origin stays at (300, 300).
    EXPECT_EQ(WindowOrigin(refusing.Handle()).x, 300);
    EXPECT_EQ(WindowOrigin(refusing.Handle()).y, 300);
    body.Show();
    SetWindowPos(body.Handle(), nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The press at (50, 20) drags; this one at (50, 70) is in the body and must not.
    SendMessageW(body.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(50, 70));
    SendMessageW(body.Handle(), WM_MOUSEMOVE, MK_LBUTTON, PointParam(300, 300));
    SendMessageW(body.Handle(), WM_LBUTTONUP, 0, PointParam(300, 300));
    EXPECT_EQ(WindowOrigin(body.Handle()).x, 300);
}

TEST(SkinWindow, ListPaddingAppendsEmptyRowsToTheBottomOfTheBox)
{
    ResetAppearance(0);
    struct Case {
        int height, itemHeight;
        std::vector<const wchar_t*> rows;
        int expectedCount;
    };
    // The 98-pixel height less 2 leaves room for (98 - 2) / 16 = 6 rows of 16, and 50 gives 48 /
    // 16 = 3; padding appends empty rows until the rows with text would fill that count, and a
    // list already at or past it gains nothing.
    const Case cases[] = {
        {98, 16, {L"a", L"b", L"c"}, 6},                     // (98 - 2) / 16 = 6: three empty rows
        {98, 16, {L"a", L"b", L"c", L"d", L"e", L"f"}, 6},   // full already
        {98, 16, {L"a", L"b", L"c", L"d", L"e", L"f", L"g"}, 7},
        {50, 16, {}, 3},
        {98, 16, {L"a", L"", L"b"}, 7},                      // only rows with text count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        TfrmBase window(nullptr, "List", 200, 160);
        // LBS_NOINTEGRALHEIGHT keeps the box at exactly the height asked for, so the row count
        // follows from it.
        const HWND list = window.AddChildWindow(
            L"LISTBOX", WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 10, 45, 150,
            c.height);
        SendMessageW(list, LB_SETITEMHEIGHT, 0, c.itemHeight);
        for (const wchar_t* row : c.rows)
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        TfrmBase::PadListBox(list);
        ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), c.expectedCount);
        // Every row from the first appended one on holds empty text.
        for (int i = static_cast<int>(c.rows.size()); i < c.expectedCount; ++i)
            EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, i, 0), 0) << "row " << i;
    }
}

TEST(SkinWindow, LabelsTakeTheTextColourUnlessTheyKeepTheWindowsFontColour)
{
    ResetAppearance(0);
    TBareWindow window(200, 100);
    TLabel& follows = window.AddLabel("IIII", 10, 20, 60, 30);
    TLabel& keeps = window.AddLabel("IIII", 100, 20, 60, 30);
    follows.SetFont(TFont{L"Arial", 28, true, false});
    keeps.SetFont(TFont{L"Arial", 28, true, false});
    // A label given TfrmBase::FontColor keeps that colour when the window's text colour changes,
    // as the expectations below show.
    keeps.SetColor(TfrmBase::FontColor);
    window.ApplyTextColor(RGB(255, 255, 0));
    window.Show();
    PumpMessages();
    // Whether any pixel of the 60 × 30 label starting at that left edge has the colour.
    const auto shows = [&](int left, COLORREF color) {
        for (int y = 20; y < 50; ++y)
            for (int x = left; x < left + 60; ++x)
                if (ClientPixel(window.Handle(), x, y) == color)
                    return true;
        return false;
    };
    EXPECT_TRUE(shows(10, RGB(255, 255, 0)));
    EXPECT_TRUE(shows(100, TfrmBase::FontColor));
    EXPECT_FALSE(shows(100, RGB(255, 255, 0)));
}

TEST(SkinWindow, ALaterTextColourRecoloursLabelsOnceShownInTheWindowsFontColour)
{
    ResetAppearance(0);
    TBareWindow window(200, 100);
    TLabel& follows = window.AddLabel("IIII", 10, 20, 60, 30);
    TLabel& keeps = window.AddLabel("IIII", 100, 20, 60, 30);
    TLabel& ownColour = window.AddLabel("IIII", 10, 60, 60, 30);
    follows.SetFont(TFont{L"Arial", 28, true, false});
    keeps.SetColor(TfrmBase::FontColor);
    ownColour.SetColor(RGB(200, 0, 0));
    // The user picks black, then yellow.
    window.ApplyTextColor(TfrmBase::FontColor);
    // follows takes the first choice, FontColor; ownColour ends up following the second choice as
    // well, so its own red did not survive the first.
    EXPECT_EQ(follows.Color(), TfrmBase::FontColor);
    window.ApplyTextColor(RGB(255, 255, 0));
    EXPECT_EQ(follows.Color(), RGB(255, 255, 0));
    // keeps stays in FontColor although follows, also in FontColor at that point, moved to yellow.
    EXPECT_EQ(keeps.Color(), TfrmBase::FontColor);
    EXPECT_EQ(ownColour.Color(), RGB(255, 255, 0)) << "a colour of its own gave way to the first choice";
    window.Show();
    PumpMessages();
    bool yellowShown = false;
    // Only the label that follows is searched for yellow; the loops stop at the first hit.
    for (int y = 20; y < 50 && !yellowShown; ++y)
        for (int x = 10; x < 70 && !yellowShown; ++x)
            yellowShown = ClientPixel(window.Handle(), x, y) == RGB(255, 255, 0);
    EXPECT_TRUE(yellowShown);
}

TEST(SkinWindow, PageSwitchShowsOnePageInItsOwnTabOrderAndFocusesItsFirstField)
{
    ResetAppearance(0);
    TfrmBase window(nullptr, "Pages", 320, 200);
    TTabSheet& first = window.AddSheet();
    TTabSheet& second = window.AddSheet();
    const DWORD field = WS_VISIBLE | WS_TABSTOP | WS_BORDER;
    const HWND edtFirst = window.AddChildWindow(L"EDIT", field, 10, 50, 100, 22);
    // Adopt puts the field on the page; a page not entered keeps its windows hidden, as the checks
    // after Show confirm.
    first.Adopt(edtFirst);
    first.Adopt(window.AddLabel("first page", 10, 80, 100, 16));
    // Made in one order, adopted in the other: the page's order decides.
    const HWND edtLater = window.AddChildWindow(L"EDIT", field, 10, 110, 100, 22);
    const HWND edtEarlier = window.AddChildWindow(L"EDIT", field, 10, 50, 100, 22);
    // Made without WS_VISIBLE, so entering its page must not show it.
    const HWND edtHidden = window.AddChildWindow(L"EDIT", WS_TABSTOP | WS_BORDER, 150, 50, 100, 22);
    second.Adopt(edtEarlier);
    second.Adopt(edtLater);
    second.Adopt(edtHidden);
    second.Adopt(window.AddLabel("second page", 10, 80, 100, 16));
    // The last argument adopts the combo box onto the second page as it is made.
    const HWND combo = window.AddComboBox(150, 110, 120, 24, {"one", "two"}, {}, &second);
    window.Show();
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(edtFirst));
    EXPECT_FALSE(IsWindowVisible(edtEarlier));

    window.EnterPage(second);
    EXPECT_TRUE(IsWindowVisible(edtEarlier));
    EXPECT_TRUE(IsWindowVisible(edtLater));
    EXPECT_TRUE(IsWindowVisible(combo));
    EXPECT_FALSE(IsWindowVisible(edtHidden)) << "a window hidden on its page stays hidden";
    EXPECT_FALSE(IsWindowVisible(edtFirst));
    // Focus goes to the page's first field in adoption order, edtEarlier, though edtLater was made
    // first; Tab then runs edtEarlier, edtLater, combo.
    EXPECT_EQ(GetFocus(), edtEarlier);
    EXPECT_EQ(GetNextDlgTabItem(window.Handle(), edtEarlier, FALSE), edtLater);
    EXPECT_EQ(GetNextDlgTabItem(window.Handle(), edtLater, FALSE), combo);
    // Which labels are shown is checked through the names the window gives assistive technology:
    // only the entered page's label.
    std::vector<std::wstring> names = AccessibleNames(window.Handle());
    EXPECT_NE(std::find(names.begin(), names.end(), L"second page"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), L"first page"), names.end());

    // The second page is left before the first is entered; its windows end up hidden and the focus
    // moves to the first page's field.
    window.LeavePage(second);
    window.EnterPage(first);
    EXPECT_FALSE(IsWindowVisible(edtEarlier));
    EXPECT_FALSE(IsWindowVisible(combo));
    EXPECT_TRUE(IsWindowVisible(edtFirst));
    EXPECT_EQ(GetFocus(), edtFirst);
    names = AccessibleNames(window.Handle());
    EXPECT_NE(std::find(names.begin(), names.end(), L"first page"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), L"second page"), names.end());
}

TEST(SkinWindow, ComboBoxShowsTheSkinArrowInPlaceOfItsOwn)
{
    ResetAppearance(0);
    TBareWindow window(300, 120);
    int changes = 0;
    const HWND combo = window.AddComboBox(50, 40, 150, 24, {"0", "5", "10"}, [&] { ++changes; });
    window.Show();
    PumpMessages();
    RECT box{};
    GetWindowRect(combo, &box);
    // The box keeps the 24-pixel height it was asked for.
    EXPECT_EQ(box.bottom - box.top, 24);
    // The combo box shows left of its last 26 pixels; the skin's arrow button is there instead.
    POINT inside{60, 50}, arrow{200 - 13, 50};
    EXPECT_EQ(WindowFromPoint([&] { POINT p = inside; ClientToScreen(window.Handle(), &p); return p; }()), combo);
    ClientToScreen(window.Handle(), &arrow);
    // 13 pixels from the right edge, the middle of the last 26, a different window answers: the
    // skin's arrow.
    EXPECT_NE(WindowFromPoint(arrow), combo);
    // Its arrow opens the list.
    Click(window.Handle(), 200 - 13, 50);
    PumpMessages();
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    // Clicking there dropped the list; it is closed again before the keyboard part.
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    // Changes of the selection by the keyboard reach the window's handler; setting it in code does not.
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    PumpMessages();
    const int before = changes;
    // From selection 0, two Down presses move to 1 and then 2, one change each.
    PressKey(combo, VK_DOWN);
    PressKey(combo, VK_DOWN);
    PumpMessages();
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(changes - before, 2);
}

namespace {

// A window whose own constructor fails once the base window is built and shown with controls and
// child windows whose handlers reach the half-made object; made is the window it had.
class TFailingWindow : public TfrmBase {
public:
    explicit TFailingWindow(HWND& made) : TfrmBase(nullptr, "Failing", 200, 140)
    {
        // Stored before anything can throw, so the test can check afterwards that this window is
        // gone.
        made = Handle();
        AddButton("Half made", 50, 50, 100, 32, [this] { ++FChanges; });
        AddChildWindow(L"EDIT", WS_VISIBLE | WS_TABSTOP, 10, 90, 80, 22, [this](WORD) { ++FChanges; });
        AddComboBox(100, 90, 90, 22, {"One", "Two"}, [this] { ++FChanges; });
        Show();
        // Throwing here leaves TFailingWindow unconstructed, so only the fully made TfrmBase part
        // is destroyed; that destructor must take the window, its controls, the child windows and
        // their handlers with it.
        throw std::runtime_error("construction failed");
    }

private:
    int FChanges = 0;
};

}  // namespace

TEST(SkinWindow, ConstructorThatFailsAfterTheBaseWindowTakesTheWindowWithIt)
{
    ResetAppearance(0);
    HWND made = nullptr;
    // The temporary is made and thrown out of inside the macro; made has been written by then.
    EXPECT_THROW(TFailingWindow{made}, std::runtime_error);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(IsWindow(made));
    EXPECT_EQ(TfrmBase::FromHandle(made), nullptr);
    // Nothing the failing constructor made is left among this thread's windows.
    EXPECT_TRUE(ThreadWindows().empty());
}

TEST(SkinWindow, ModalLoopDisablesTheOtherWindowsAndEnablesThemHoweverItEnds)
{
    ResetAppearance(0);
    struct Case {
        const char* name;
        std::function<void(HWND dialog)> end;
        TModalResult result;
        bool quitPassedOn;
    };
    // Enter, WM_CLOSE and DestroyWindow end the loop with a result and leave nothing queued; a
    // WM_QUIT with code 7 ends it with Quit and must be posted again for the loop further out.
    const Case cases[] = {
        {"Enter", [](HWND dialog) { PressKey(dialog, VK_RETURN); }, TModalResult::Ok, false},
        {"WM_CLOSE", [](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); }, TModalResult::Cancel, false},
        {"destroyed", [](HWND dialog) { DestroyWindow(dialog); }, TModalResult::Cancel, false},
        {"WM_QUIT", [](HWND) { PostQuitMessage(7); }, TModalResult::Quit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBareWindow owner(200, 100);
        TBareWindow bystander(200, 100);
        TBareWindow disabledBefore(200, 100);
        owner.Show();
        bystander.Show();
        disabledBefore.Show();
        // Disabled before the modal loop; the loop must not enable it when it ends.
        EnableWindow(disabledBefore.Handle(), FALSE);

        TfrmWarning dialog(owner.Handle());
        bool ownerDisabled = false, bystanderDisabled = false, dialogEnabled = false;
        // Runs inside the modal loop: records the windows' enabled states while the dialog is
        // modal, then ends the loop the case's way.
        TModalScript script({[&] {
            ownerDisabled = !IsWindowEnabled(owner.Handle());
            bystanderDisabled = !IsWindowEnabled(bystander.Handle());
            dialogEnabled = IsWindowEnabled(dialog.Handle());
            c.end(dialog.Handle());
        }});
        // Read before ShowModal, since the window is gone afterwards.
        const HWND dialogWindow = dialog.Handle();
        const TModalResult result = dialog.ShowModal();

        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(ownerDisabled);
        EXPECT_TRUE(bystanderDisabled);
        EXPECT_TRUE(dialogEnabled);
        EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
        EXPECT_TRUE(IsWindowEnabled(bystander.Handle()));
        EXPECT_FALSE(IsWindowEnabled(disabledBefore.Handle())) << "what was disabled before stays so";
        EXPECT_FALSE(IsWindow(dialogWindow));
        MSG quit{};
        // Only the WM_QUIT case leaves a quit message behind, carrying the same exit code.
        EXPECT_EQ(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, c.quitPassedOn);
        if (c.quitPassedOn) {
            EXPECT_EQ(quit.wParam, 7u);
        }
    }
}

TEST(SkinWindow, ShowingBringsTheWindowToTheFront)
{
    ResetAppearance(0);
    TBareWindow first(200, 100);
    TBareWindow second(200, 100);
    first.Show();
    second.Show();
    // Shown again after second, so first must come back to the front.
    first.Show();
    PumpMessages();
    EXPECT_EQ(GetForegroundWindow(), first.Handle());
    RECT bounds{};
    GetWindowRect(first.Handle(), &bounds);
    // The window's middle must belong to first on screen, not only in the foreground setting.
    EXPECT_EQ(WindowFromPoint(POINT{bounds.left + 100, bounds.top + 50}), first.Handle());
}

TEST(SkinWindow, LabelsAndButtonsAreToldToAssistiveTechnology)
{
    ResetAppearance(0);
    TfrmBase window(nullptr, "Readable", 300, 140);
    window.AddLabel("Hello there", 10, 50, 200, 16);
    TLabel& link = window.AddLabel("a link", 10, 70, 100, 16);
    link.SetLink(true);
    TImageButton& hidden = window.AddButton("Hidden", 10, 100, 80, 30, {});
    hidden.SetVisible(false);
    TImageButton& ok = window.AddButton("OK", 110, 100, 80, 30, {});
    TImageButton& tools = window.AddButton("", 200, 100, 30, 30, {});
    tools.SetHint("Tools");
    TImageButton& off = window.AddButton("Off", 240, 100, 50, 30, {});
    off.SetEnabled(false);
    window.Show();
    ASSERT_TRUE(BringToFront(window.Handle()));
    std::vector<TAccessibleElement> elements = AccessibleElements(window.Handle());
    std::vector<std::tuple<std::wstring, long, long>> seen;
    for (const TAccessibleElement& element : elements)
        seen.emplace_back(element.Name, element.Role, element.State);
    // In this order: the title as static text, the label, the link, then the shown buttons; the
    // hidden button is absent, and Off, disabled, is unavailable and not focusable.
    const std::vector<std::tuple<std::wstring, long, long>> expected = {
        {L"Readable", ROLE_SYSTEM_STATICTEXT, 0},
        {L"Hello there", ROLE_SYSTEM_STATICTEXT, 0},
        {L"a link", ROLE_SYSTEM_LINK, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED},
        {L"OK", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE},
        {L"Tools", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE},
        {L"Off", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_UNAVAILABLE}};
    EXPECT_EQ(seen, expected) << "a hidden control is not told; a picture-only button is named by its hint";

    // Each element's place on the screen, where a screen reader's hit test finds it again.
    RECT okOnScreen = ok.DeviceRect();
    MapWindowPoints(window.Handle(), nullptr, reinterpret_cast<POINT*>(&okOnScreen), 2);
    ASSERT_EQ(elements.size(), 6u);
    // elements[3] is OK: title, label, link, then OK.
    EXPECT_TRUE(EqualRect(&elements[3].Location, &okOnScreen));
    for (const TAccessibleElement& element : elements) {
        const RECT& r = element.Location;
        // Each element's centre, hit-tested, must give back that element's id.
        EXPECT_EQ(AccessibleAt(window.Handle(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}), element.Id)
            << Narrow(element.Name);
    }

    // The focus: the window's own, then the button Tab reaches, which is announced; pressed while
    // the mouse holds it down. Keys go through the window's modal loop.
    EXPECT_EQ(AccessibleFocus(window.Handle()), CHILDID_SELF);
    // Collects focus events on client objects; the callback is a plain function with no context
    // pointer, so the record is a function-local static, cleared before use.
    struct TFocusEvents {
        static void CALLBACK Hook(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
        {
            if (object == OBJID_CLIENT)
                Seen().emplace_back(hwnd, child);
        }
        static std::vector<std::pair<HWND, LONG>>& Seen()
        {
            static std::vector<std::pair<HWND, LONG>> seen;
            return seen;
        }
    };
    TFocusEvents::Seen().clear();
    // WINEVENT_OUTOFCONTEXT delivers events through the hooking thread's message loop, so they
    // arrive while the modal loop pumps; the process id limits them to this process.
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, TFocusEvents::Hook,
                                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    // Kept to compare with the window that the focus event names.
    const HWND shown = window.Handle();
    LONG focusAfterTab = -1;
    long linkStateAfterTab = 0, okStatePressed = 0;
    const RECT okRect = ok.DeviceRect();
    // Steps in the modal loop: Tab; wait up to 2000 for the focus event; read the focus and the
    // link's state, then press on OK; read OK's state while still held, then close.
    TModalScript script({
        [&] { TypeKeys({}, VK_TAB); },
        [&] { PumpUntil([] { return !TFocusEvents::Seen().empty(); }, 2000); },
        [&] {
            focusAfterTab = AccessibleFocus(window.Handle());
            linkStateAfterTab = AccessibleElements(window.Handle())[2].State;
            // Only the button-down is posted, so OK is still held when the next step reads its
            // state.
            PostMessageW(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(okRect.left + 5, okRect.top + 5));
        },
        [&] {
            okStatePressed = AccessibleElements(window.Handle())[3].State;
            PostMessageW(window.Handle(), WM_CLOSE, 0, 0);
        },
    });
    window.ShowModal();
    // Unhooked once the loop is over and no more events are wanted.
    UnhookWinEvent(hook);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(focusAfterTab, 3) << "the link, the first tab stop";
    EXPECT_EQ(linkStateAfterTab, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_LINKED);
    ASSERT_FALSE(TFocusEvents::Seen().empty());
    // The first focus event names this window and child id 3, the link.
    EXPECT_EQ(TFocusEvents::Seen().front(), std::make_pair(shown, LONG{3}));
    EXPECT_TRUE(okStatePressed & STATE_SYSTEM_PRESSED);
}

// A window that names the results of Enter and Esc is closed with them; a key it names no result
// for leaves it open.
TEST(SkinWindow, DialogKeysCloseTheWindowWithTheResultsNamed)
{
    ResetAppearance(0);
    class TKeyedWindow : public TBareWindow {
    public:
        // A bare window that sets the results of Enter and Esc as it is made.
        TKeyedWindow(TModalResult enter, TModalResult escape) : TBareWindow(200, 100) { SetDialogKeys(enter, escape); }
    };
    struct Case {
        const char* name;
        WPARAM key;
        TModalResult enter, escape;
        bool closedByKey;
        TModalResult result;
    };
    // TModalResult::None leaves the key unused; the second step then finds the window still there
    // and closes it with WM_CLOSE, which gives Cancel.
    const Case cases[] = {
        {"Enter for Ok", VK_RETURN, TModalResult::Ok, TModalResult::Cancel, true, TModalResult::Ok},
        {"Esc for Cancel", VK_ESCAPE, TModalResult::Ok, TModalResult::Cancel, true, TModalResult::Cancel},
        {"Esc for Ok", VK_ESCAPE, TModalResult::Ok, TModalResult::Ok, true, TModalResult::Ok},
        {"Enter for nothing", VK_RETURN, TModalResult::None, TModalResult::Cancel, false, TModalResult::Cancel},
        {"Esc for nothing", VK_ESCAPE, TModalResult::Ok, TModalResult::None, false, TModalResult::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKeyedWindow dialog(c.enter, c.escape);
        const HWND window = dialog.Handle();
        bool openAfterKey = false;
        TModalScript script({[&] { PressKey(window, c.key); },
                             [&] {
                                 // Whether the key closed the window, read before the cleanup
                                 // close.
                                 openAfterKey = IsWindow(window) != FALSE;
                                 if (openAfterKey)
                                     PostMessageW(window, WM_CLOSE, 0, 0);
                             }});
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(openAfterKey, !c.closedByKey);
    }
}
