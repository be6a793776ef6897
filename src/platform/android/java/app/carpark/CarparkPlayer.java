package app.carpark;

import android.app.Activity;

/**
 * The Java half of the host bridge. The game calls public methods of
 * {@link #currentActivity} by name; the activity answers rewarded videos with
 * {@code sendMessage(RECEIVER, "RewardSuccess")}, from any thread: the game
 * delivers it on its own thread in the next frame.
 */
public final class CarparkPlayer {
    /** The scene object that receives the Java side's messages. The scenes name it so. */
    public static final String RECEIVER = "Bridge";

    /** Set by the activity when it comes to the front; read by the game on every request. */
    public static volatile Activity currentActivity;

    private CarparkPlayer() {}

    public static native void sendMessage(String object, String method);

    /** Tells the game that a rewarded video has been watched to the end. */
    public static void rewardSuccess() {
        sendMessage(RECEIVER, "RewardSuccess");
    }
}
