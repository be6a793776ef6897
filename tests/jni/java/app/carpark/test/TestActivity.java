package app.carpark.test;

import android.app.Activity;
import app.carpark.CarparkPlayer;
import java.util.ArrayList;
import java.util.List;

/**
 * The Java side as the test sees it: the sixteen public methods the game
 * calls, each answering a value unlike the bridge's defaults and writing what
 * it was asked into {@link #calls}. A rewarded video is "watched" on a thread
 * of its own, which reports it the way the real activity does.
 */
public class TestActivity extends Activity {
    public static final List<String> calls = new ArrayList<>();
    /** How many times one video is reported watched (a faulty host reports twice). */
    public static int reportsPerVideo = 1;
    private static Thread video;

    private static synchronized void called(String what) { calls.add(what); }

    /** Loads the game's library the way the application does, then comes to the front. */
    public static void install(String library) {
        System.load(library);
        CarparkPlayer.currentActivity = new TestActivity();
    }

    /** Waits until the video thread has sent its messages. */
    public static void awaitVideo() throws InterruptedException {
        if (video != null) video.join();
        video = null;
    }

    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public boolean getReward() { called("getReward"); return false; }
    public String getChannel() { called("getChannel"); return "vivo"; }
    public int getAge() { called("getAge"); return 16; }
    public int getStatus() { called("getStatus"); return 7; }
    public boolean getAdProj() { called("getAdProj"); return false; }
    public int getPlan() { called("getPlan"); return 3; }
    public void changeState(int state) { called("changeState " + state); }
    public void showTip(String text) { called("showTip " + text); }
    public void openVideo() {
        called("openVideo");
        video = new Thread(() -> {
            for (int i = 0; i < reportsPerVideo; ++i) CarparkPlayer.rewardSuccess();
        });
        video.start();
    }
    public void exit() { called("exit"); }
    public void moreGame() { called("moreGame"); }
    public void clickAge() { called("clickAge"); }
    public void clickYS() { called("clickYS"); }
    public void wuchu() { called("wuchu"); }
    public void openNativeIcon() { called("openNativeIcon"); }
    public void closeNativeIcon() { called("closeNativeIcon"); }
}
