#pragma once

// Every colour of the client, once, by name: the light and the dark value. Style sheets write "@name" and
// painting code asks ColorTokens for the colour; nothing else carries a colour value. "#AARRGGBB" holds a
// colour with alpha. The icon tool includes this file too: an icon colour (iconRole) equal to a light
// value becomes that token's dark value in the dark icons, so each light value has one icon token.
struct ColorTokenEntry
{
    const char* name;
    const char* light;
    const char* dark;
    bool iconRole;
};

inline constexpr ColorTokenEntry kColorTokens[] = {
    // Backgrounds.
    {"surface", "#FFFFFF", "#1F2126", false},
    {"surface-sunken", "#F2F3F5", "#16171A", false},
    {"surface-side", "#F7F8FA", "#1A1C20", false},
    {"surface-calm", "#F4F7FD", "#1B2230", false},
    // Boxes the style draws itself (radio buttons): lighter than the surface in the dark look.
    {"control", "#FFFFFF", "#3A3D44", false},
    // Outlines of check boxes and radio buttons, which must stand out from what lies behind them.
    {"control-border", "#767E8A", "#7C8390", false},
    // A disabled button: grey, whatever its enabled colour, with its text still readable.
    {"fill-disabled", "#EDEFF2", "#31343B", false},
    {"hover", "#F2F3F5", "#2A2D33", false},
    {"hover-strong", "#EDEFF2", "#2E3138", false},
    {"hover-veil", "#0F000000", "#1FFFFFFF", false},
    {"selected", "#E8F0FE", "#1E3358", false},
    {"accent-soft-hover", "#F0F5FF", "#1C2A45", false},
    {"accent-soft-pressed", "#E0EAFD", "#223A66", false},
    {"selection", "#BED3FB", "#2B4C8C", false},
    {"veil", "#EBFFFFFF", "#EB1F2126", false},
    {"mask", "#66000000", "#99000000", false},
    {"shadow", "#28000000", "#78000000", false},
    {"toast", "#B2000000", "#F03A3D44", false},
    {"tooltip", "#1D2129", "#E5E6EB", false},
    {"notice", "#FFF7E8", "#3A2E17", false},
    {"notice-border", "#FFE4BA", "#5C4520", false},
    {"success-soft", "#E8FFEA", "#173D22", false},
    // Text.
    {"text", "#1D2129", "#E5E6EB", false},
    {"text-secondary", "#4E5969", "#C0C4CC", true},
    {"text-muted", "#646D7A", "#9AA1AD", false},
    {"text-disabled", "#C9CDD4", "#5C626B", true},
    {"button-text-disabled", "#7A828E", "#80878F", true},
    {"on-accent", "#FFFFFF", "#FFFFFF", true},
    {"toast-text", "#FFFFFF", "#F2F3F5", false},
    {"tooltip-text", "#FFFFFF", "#1D2129", false},
    {"link", "#1F5FD6", "#6EA1FF", false},
    {"link-hover", "#1A4FB8", "#9DBEFF", false},
    {"success", "#0A7D26", "#4CD36B", false},
    {"warning", "#D25F00", "#FFA04D", true},
    // Accent fills, lines and marks.
    {"accent", "#256BF0", "#2F6BEA", true},
    {"accent-hover", "#1F5FD6", "#2A60D4", false},
    {"accent-pressed", "#1A4FB8", "#2554BA", false},
    {"focus-ring", "#9DBBF9", "#6EA1FF", false},
    {"icon", "#86909C", "#9AA1AD", true},
    {"border", "#E5E6EB", "#33363D", true},
    {"border-strong", "#C9CDD4", "#4A4F58", false},
    {"border-hover", "#86909C", "#6B7280", false},
    {"danger", "#D92D2D", "#D92D2D", false},
    {"danger-hover", "#B91F2F", "#C42B2B", false},
    {"danger-icon", "#F53F3F", "#FF7B7B", false},
    {"success-mark", "#009A29", "#4CD36B", true},
    // The QR code stays dark on light in both looks, so that phones read it.
    {"qr-dark", "#000000", "#000000", false},
    {"qr-light", "#FFFFFF", "#FFFFFF", false},
    // Avatars: initials on one of six fills picked by name, or a plain fill without a name.
    {"avatar-text", "#FFFFFF", "#FFFFFF", false},
    {"avatar-1", "#256BF0", "#256BF0", false},
    {"avatar-2", "#14A08C", "#14A08C", false},
    {"avatar-3", "#725AE6", "#725AE6", false},
    {"avatar-4", "#C96A1A", "#C96A1A", false},
    {"avatar-5", "#2F8FD8", "#2F8FD8", false},
    {"avatar-6", "#C24E8A", "#C24E8A", false},
    {"avatar-empty", "#C9CDD4", "#4A4F58", false},
};
