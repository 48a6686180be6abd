import QtQuick
import Varnhold
import Varnhold.Resources

// The ground of a settings card: rounded, filled, with a hairline border inside its edge.
Rectangle {
    radius: 5
    color: Assets.colors.mBGFT

    HairlineBorder {
        radius: parent.radius
    }
}
