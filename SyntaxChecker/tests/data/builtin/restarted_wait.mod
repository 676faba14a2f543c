MODULE RestartedWait
  VAR num n;

  PROC main()
    testrestart ANSWER;
    n := 1;
  ENDPROC
ENDMODULE
